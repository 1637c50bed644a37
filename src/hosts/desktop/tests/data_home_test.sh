#!/usr/bin/env bash
# Under a virtual display, with no --data-dir: the data folder follows the XDG rules (an empty
# or relative XDG_DATA_HOME or HOME counts as unset), and with no usable home the game plays,
# says so on the terminal and on screen, and writes nothing anywhere.
#   data_home_test.sh GAME SHOTCHECK
set -uo pipefail
game=$1 check=$2
. "$(dirname "$0")/in_xvfb.sh"
failures=0
fail() { echo "FAIL: $*"; sed 's/^/  /' "$work/err"; failures=$((failures + 1)); }

# The sanitizers' settings (their leak suppressions) go through to the game.
keep=()
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do [ -n "${!v:-}" ] && keep+=("$v=${!v}"); done
# run WHAT VAR=VALUE...: the game from an empty working folder, in an environment of only the
# display and the variables given; `status` is its exit status.
run() {
  echo "-- $1"
  shift
  rm -rf "$work/cwd" "$work/home" "$work/shot.png"
  mkdir "$work/cwd" "$work/home"
  (cd "$work/cwd" && exec env -i PATH="$PATH" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" SDL_AUDIODRIVER=dummy \
    "${keep[@]}" "$@" "$game" --consent decline --window-size 540x960 --seed 3 --screenshot "$work/shot.png" --after 2) \
    >/dev/null 2>"$work/err"
  status=$?
}
# The consent answer is written as soon as the game starts: where it lands is the data folder.
stored_in() { [ -s "$1/consent.txt" ] || fail "nothing stored in $1"; }
nothing_in_cwd() { [ -z "$(ls -A "$work/cwd")" ] || fail "files in the working folder: $(ls -A "$work/cwd")"; }

run "XDG_DATA_HOME set" XDG_DATA_HOME="$work/xdg" HOME="$work/home"
[ "$status" = 0 ] || fail "exit status $status"
stored_in "$work/xdg/example/wordsearch"

run "XDG_DATA_HOME empty" XDG_DATA_HOME= HOME="$work/home"
[ "$status" = 0 ] || fail "exit status $status"
stored_in "$work/home/.local/share/example/wordsearch"
nothing_in_cwd

run "XDG_DATA_HOME relative" XDG_DATA_HOME=data HOME="$work/home"
stored_in "$work/home/.local/share/example/wordsearch"
nothing_in_cwd

for home in "HOME unset" "HOME empty" "HOME relative"; do
  case $home in
    "HOME unset") run "$home" ;;
    "HOME empty") run "$home" HOME= XDG_DATA_HOME= ;;
    "HOME relative") run "$home" HOME=home ;;
  esac
  # The player is told, and plays on; only the consent answer asked for is not kept.
  [ "$status" = 1 ] || fail "exit status $status"
  grep -q "no usable home" "$work/err" || fail "not said on the terminal"
  nothing_in_cwd
  [ -z "$(ls -A "$work/home")" ] || fail "files in the home folder"
  [ -s "$work/shot.png" ] && "$check" notice "$work/shot.png" || fail "not said on screen"
done
exit $((failures > 0))
