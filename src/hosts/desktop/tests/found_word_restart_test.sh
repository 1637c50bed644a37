#!/usr/bin/env bash
# End to end under a virtual display: drag the mouse across CAT in level 1 (row 5, columns
# 5-7), quit normally, check the settings file holds the word's index (1), then start again
# and check the word list shows CAT found.
set -euo pipefail
game=$1 check=$2
. "$(dirname "$0")/drag_cat.sh"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (apt-get install xvfb xauth xdotool)"; exit 77; }
done
if [ -z "${WORDSEARCH_IN_XVFB:-}" ]; then
  WORDSEARCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 800x1400x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
data="$work/data"
# The window is the canvas at one to one: window points are canvas pixels.
args=(--data-dir "$data" --consent decline --window-size 720x1280 --seed 3)

"$game" "${args[@]}" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Word Search" | head -1)
sleep 4  # the level intro brings the letters in and lifts the input blocker

drag_cat "$window"
sleep 0.5

kill -TERM "$pid"  # a normal quit: SDL turns it into the window's quit event
wait "$pid" || { echo "FAIL: the game did not exit cleanly"; exit 1; }

echo "--- settings file after the first run:"
cat "$data/settings.txt" || { echo "FAIL: no settings file"; exit 1; }
grep -qx 'string number "1"' "$data/settings.txt" || { echo "FAIL: the found word's index 1 is not stored"; exit 1; }

"$game" "${args[@]}" --screenshot "$work/again.png" --after 4
"$check" found "$work/again.png" 1
"$check" unfound "$work/again.png" 0
