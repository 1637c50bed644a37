#!/usr/bin/env bash
# The game installed into a scratch prefix and run from there, under a virtual display, with
# the source and build trees hidden behind empty folders (a mount namespace of its own): it
# opens its window under the application id's class, draws in the face it installed, plays
# DOG (level 1, column 1, rows 2-4: off the row the board check samples) with a real mouse
# drag, saves it in the default data folder, and its screenshot shows the board. Without the installed face and the system's, it says what it looked for.
#   installed_game_test.sh BUILD_DIR SOURCE_DIR SHOTCHECK
# KEEP_SCREENSHOT=FILE keeps the screenshot.
set -euo pipefail
build=$(realpath "$1") src=$(realpath "$2") check=$3
. "$src/src/hosts/desktop/tests/drag_cat.sh"
for tool in xvfb-run xdotool unshare; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (apt-get install xvfb xauth xdotool)"; exit 77; }
done
# Root makes a mount namespace; anyone else needs a user namespace for it.
if unshare --mount true 2>/dev/null; then
  isolate=(unshare --mount)
elif unshare --mount --map-root-user true 2>/dev/null; then
  isolate=(unshare --mount --map-root-user)
else
  echo "SKIPPED: no mount namespace to hide the source tree in"; exit 77
fi
if [ -z "${WORDSEARCH_IN_XVFB:-}" ]; then
  WORDSEARCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 800x1400x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case $work/ in "$src"/* | "$build"/*) echo "FAIL: the scratch folder $work is inside the trees it hides"; exit 1 ;; esac
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
id=$(sed -n 's/^StartupWMClass=//p' "$prefix"/share/applications/*.desktop)

# hidden FOLDER... -- COMMAND...: runs COMMAND with each FOLDER an empty one.
hidden() {
  local folders=()
  while [ "$1" != -- ]; do folders+=("$1"); shift; done
  shift
  "${isolate[@]}" bash -c '
    # A folder inside one hidden before it is gone already.
    while [ "$1" != -- ]; do [ ! -d "$1" ] || mount -t tmpfs -o size=64k tmpfs "$1" || exit 90; shift; done
    shift
    [ ! -e "'"$src"'/CMakeLists.txt" ] || { echo "the source tree is still in reach" >&2; exit 91; }
    exec "$@"' hide "${folders[@]}" -- "$@"
}
export SDL_AUDIODRIVER=dummy
export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"

hidden "$src" "$build" -- "$prefix/games/wordsearch" --consent decline --window-size 720x1280 --seed 3 \
  --screenshot "$work/shot.png" --after 9 2>"$work/stderr" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --classname "$id" | head -1) ||
  { echo "FAIL: no window of class $id"; cat "$work/stderr"; exit 1; }
xdotool search --class "$id" | grep -qx "$window" || { echo "FAIL: the window's class is not $id"; exit 1; }
sleep 4  # the level intro brings the letters in and lifts the input blocker
# The job is a subshell running `hidden`; unshare and its shell exec the game in its child.
game=$(pgrep -P "$pid" -x wordsearch) || { echo "FAIL: no game process under the job $pid"; exit 1; }
grep -q " $prefix/share/wordsearch/Roboto-Bold.ttf$" "/proc/$game/maps" ||
  { echo "FAIL: the game did not map the face it installed:"; grep -i '\.ttf' "/proc/$game/maps" || true; exit 1; }
drag_cells "$window" 1 2 1 4
wait "$pid" || { echo "FAIL: the installed game exited with $?:"; cat "$work/stderr"; exit 1; }
cat "$work/stderr"
[ -z "${KEEP_SCREENSHOT:-}" ] || cp "$work/shot.png" "$KEEP_SCREENSHOT"
"$check" board "$work/shot.png"
"$check" found "$work/shot.png" 0
"$check" unfound "$work/shot.png" 1
grep -qx 'string number "0"' "$HOME/.local/share/example/wordsearch/settings.txt" ||
  { echo "FAIL: DOG's index is not in the default data folder"; exit 1; }


# No face anywhere: the game still starts, and names every place it looked in.
hidden "$src" "$build" "$prefix/share/wordsearch" /usr/share/fonts -- "$prefix/games/wordsearch" --consent decline \
  --window-size 360x640 --data-dir "$work/bare" --screenshot "$work/bare.png" --after 1 2>"$work/stderr" ||
  { echo "FAIL: the game without a face exited with $?:"; cat "$work/stderr"; exit 1; }
for says in "no font found" "$prefix/share/wordsearch/Roboto-Bold.ttf" "fonts-roboto-unhinted"; do
  grep -qF "$says" "$work/stderr" || { echo "FAIL: without a face the game did not say '$says':"; cat "$work/stderr"; exit 1; }
done
echo "installed game: window class $id, its own face, DOG found and saved; without a face it says so"
