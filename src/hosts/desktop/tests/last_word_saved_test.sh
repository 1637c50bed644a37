#!/usr/bin/env bash
# A word found a moment before the game is made to exit is in the settings file afterwards,
# however the exit comes: SIGTERM, SIGINT, SIGHUP (the terminal closed), SIGQUIT, the
# display going away under the game, or SIGKILL (no code runs: the word was committed once
# the frame that showed it was on screen). Each run drags across CAT in level 1 (row 5,
# columns 5-7) and ends the game 0.2 s later (a kill: as soon as the word is in the file, and
# at most 0.6 s later, before the write-behind's second).
set -uo pipefail
# Job control: a script's background jobs otherwise start with SIGINT and SIGQUIT ignored.
set -m
game=$1
. "$(dirname "$0")/drag_cat.sh"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (apt-get install xvfb xdotool)"; exit 77; }
done
work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
failures=0

for ending in TERM INT HUP QUIT display KILL; do
  rm -rf "$work/data" "$work/display"
  # A display of its own, so that it can be taken away.
  Xvfb -displayfd 3 -screen 0 800x1400x24 3>"$work/display" >/dev/null 2>&1 &
  xpid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$work/display")
  "$game" --data-dir "$work/data" --consent decline --window-size 720x1280 --seed 3 2>"$work/err" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Word Search" | head -1)
  sleep 4  # the level intro brings the letters in and lifts the input blocker
  drag_cat "$window"
  if [ "$ending" = KILL ]; then
    # No code runs on SIGKILL: the word must already be in the file, written when its frame
    # was shown, well before the store's one-second write-behind would. A loaded machine may
    # take a moment to play the drag, so look for it for up to 0.6 s before the kill.
    for _ in $(seq 30); do
      grep -qx 'string number "1"' "$work/data/settings.txt" 2>/dev/null && break
      sleep 0.02
    done
  else
    sleep 0.2
  fi
  if [ "$ending" = display ]; then kill "$xpid"; else kill -"$ending" "$pid"; fi
  # A game the signal did not end is killed, and fails below.
  timeout 20 tail --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  kill "$xpid" 2>/dev/null
  wait "$xpid" 2>/dev/null
  xpid=
  if grep -qx 'string number "1"' "$work/data/settings.txt" 2>/dev/null; then
    echo "ok: the word survives $ending"
  else
    echo "FAIL: the word found just before $ending was not saved"
    sed 's/^/  /' "$work/err"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
