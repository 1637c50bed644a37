#!/usr/bin/env bash
# Retakes the README's screenshots from real play: the game runs under a virtual display and
# xdotool drags the mouse across words of level 1, as a player would.
# Usage: docs/screenshots/take.sh [path/to/wordsearch]
set -euo pipefail
cd "$(dirname "$0")"
game=${1:-../../build/src/hosts/desktop/wordsearch}
game=$(realpath "$game")
if [ -z "${WORDSEARCH_IN_XVFB:-}" ]; then
  WORDSEARCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 800x1400x24" "$PWD/$(basename "$0")" "$game"
fi
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cx() { echo $((20 + ($1 - 1) * 76 + 36)); }
cy() { echo $((110 + ($1 - 1) * 76 + 36)); }
# drag C1 R1 C2 R2 [hold]: press on the first cell, glide to the last, release unless told to hold.
drag() {
  local c=$1 r=$2 dc=$(( ($3 > $1) - ($3 < $1) )) dr=$(( ($4 > $2) - ($4 < $2) ))
  xdotool mousemove --window "$window" "$(cx "$c")" "$(cy "$r")" mousedown 1
  sleep 0.05
  while [ "$c" != "$3" ] || [ "$r" != "$4" ]; do
    c=$((c + dc)); r=$((r + dr))
    xdotool mousemove --window "$window" "$(cx "$c")" "$(cy "$r")"
    sleep 0.05
  done
  [ "${5:-}" = hold ] || { sleep 0.05; xdotool mouseup 1; }
  sleep 0.2
}
start() {  # seconds until the screenshot, output file
  "$game" --data-dir "$work/$2" --consent accept --window-size 720x1280 --seed 7 --screenshot "$PWD/$2" --after "$1" &
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Word Search" | head -1)
  sleep 2.5  # the level intro
}

# Main screen: CAT and TIGER found where they cross, DOG found, CHICKEN being dragged.
start 5 main-screen.png
drag 5 5 7 5; drag 7 5 7 9; drag 1 2 1 4; drag 9 8 9 5 hold
wait

# A fast drag: DUCK swiped in one motion, the pointer skipping the cells between.
start 4 fast-drag.png
xdotool mousemove --window "$window" "$(cx 5)" "$(cy 3)" mousedown 1
sleep 0.05
xdotool mousemove --window "$window" "$(cx 5)" "$(cy 6)"
sleep 0.05
xdotool mouseup 1
wait

# Win panel: all six words of level 1; the interstitial that follows 2 s later is closed, then
# the panel types its progress text.
start 14 win-panel.png
drag 1 2 1 4; drag 5 5 7 5; drag 9 8 9 2; drag 7 5 7 9; drag 3 8 5 10; drag 5 3 5 6
sleep 3.8
xdotool mousemove --window "$window" 620 96 click 1  # the demo interstitial's close button
wait

# Settings board: a click on the gear.
start 4 settings-board.png
xdotool mousemove --window "$window" 60 56 click 1
wait
# Keyboard focus on a panel: Shift-Tab to the hint button, Enter opens the hint board, Tab
# reaches its buttons.
start 4 keyboard-focus.png
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" shift+Tab Return
sleep 0.3
xdotool key --window "$window" Tab Tab
wait

echo "screenshots retaken"
