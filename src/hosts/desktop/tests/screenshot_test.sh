#!/usr/bin/env bash
# Starts the game on a fresh data folder under a virtual display, takes a screenshot after the
# intro, and checks that the frame shows the board where the layout puts it.
set -euo pipefail
game=$1 check=$2
command -v xvfb-run >/dev/null || { echo "SKIPPED: xvfb-run is not installed (apt-get install xvfb xauth)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 800x1400x24" \
  "$game" --data-dir "$work/data" --consent decline --window-size 540x960 --seed 7 \
  --screenshot "$work/shot.png" --after 4
test -s "$work/shot.png" || { echo "FAIL: no screenshot written"; exit 1; }
"$check" board "$work/shot.png"
