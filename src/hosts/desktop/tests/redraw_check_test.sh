#!/usr/bin/env bash
# Plays scenarios under a virtual display with every frame that was drawn in parts compared,
# pixel for pixel, with the same frame drawn whole (--check-redraw): each intro style, drags,
# a miss, the hint panel, the win panel and the next level; the first scenario at a window
# smaller than the canvas (fractional pixels), the others one to one, and the last once more in
# a wide window (the side-by-side arrangement).
set -euo pipefail
game=$1 scenarios=("${@:2}")
check() {  # scenario, intro style, window size
  rm -rf "$work/data"
  echo "== $(basename "$1"), intro style $2, window $3"
  if ! xvfb-run -a -s "-screen 0 1400x1400x24" "$game" --data-dir "$work/data" --consent decline --seed 3 \
      --intro-style "$2" --window-size "$3" --bench "$1" --check-redraw >/dev/null 2>"$work/err"; then
    status=1
  fi
  grep "redraw check" "$work/err" | tail -5
  # Frames drawn in parts must have happened at all, or nothing was checked.
  grep -Eq "redraw check: [0-9]+ frames drawn whole, [1-9][0-9]* in parts" "$work/err" || { echo "FAIL: no frame drawn in parts"; status=1; }
}
command -v xvfb-run >/dev/null || { echo "SKIPPED: xvfb-run is not installed (apt-get install xvfb xauth)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
status=0
size=540x960
for scenario in "${scenarios[@]}"; do
  for style in 1 2 3; do check "$scenario" "$style" "$size"; done
  size=720x1280
done
check "${scenarios[-1]}" 2 1280x720
exit $status
