#!/usr/bin/env bash
# A click on More games on the settings board hands the system the more-games link the build
# was configured with: the screen offers it and the link check lets it through. The desktop's
# handler query and opener are stand-ins on PATH that record what they are given.
#   more_games_link_test.sh GAME LINK
set -uo pipefail
game=$1 link=$2
. "$(dirname "$0")/in_xvfb.sh"
command -v xdotool >/dev/null || { echo "SKIPPED: xdotool is not installed"; exit 77; }
mkdir "$work/bin"
printf '#!/bin/sh\necho browser.desktop\n' >"$work/bin/xdg-mime"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-mime" "$work/bin/xdg-open"
PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --consent decline \
  --window-size 720x1280 --seed 3 2>"$work/err" &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Word Search" | head -1)
sleep 4  # the level intro lifts the input blocker
# Window points are canvas pixels at 720 x 1280: the gear, then More games on the board.
xdotool mousemove --window "$window" 60 56 click 1
sleep 0.8
xdotool mousemove --window "$window" 360 646 click 1
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
if [ "$(cat "$work/opened" 2>/dev/null)" = "$link" ]; then
  echo "ok: More games opened $link"
  exit 0
fi
echo "FAIL: More games opened '$(cat "$work/opened" 2>/dev/null)', not $link"
sed 's/^/  /' "$work/err"
exit 1
