#!/usr/bin/env bash
# Under a virtual display: a run that could not do what it was asked (save its screenshot, save
# the settings) exits non-zero, and a screenshot that could not be written whole leaves nothing
# under its name; a second copy on a data folder in use stops at once; a run that cannot keep
# progress says so on screen.
#   exit_status_test.sh GAME SHOTCHECK
set -uo pipefail
game=$1 check=$2
. "$(dirname "$0")/in_xvfb.sh"
export SDL_AUDIODRIVER=dummy
mkdir "$work/a-folder"
touch "$work/a-file"
# Once the intro is over, a drag across CAT (level 1, row 5, columns 5-7).
scenario="$work/find-a-word.txt"
printf 'wait 3\ndrag 5 5 7 5\nwait 0.3\n' >"$scenario"
failures=0

# expect WHAT WANT_STATUS SETUP ARGS...: runs the game with SETUP in a subshell first.
expect() {
  local what=$1 want=$2 setup=$3
  shift 3
  # SETUP may set `wrap`, a command the game runs under.
  (wrap=(); eval "$setup"; exec "${wrap[@]}" "$game" --consent decline --window-size 540x960 --seed 3 "$@") \
    >/dev/null 2>"$work/err"
  local got=$?
  if { [ "$want" = 0 ] && [ "$got" != 0 ]; } || { [ "$want" != 0 ] && [ "$got" = 0 ]; }; then
    echo "FAIL: $what: exit status $got"
    sed 's/^/  /' "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: $what (exit $got)"
  fi
}

shot=(--data-dir "$work/data" --after 0.5 --screenshot)
expect "a screenshot saved" 0 "" "${shot[@]}" "$work/shot.png"
[ -s "$work/shot.png" ] || { echo "FAIL: no screenshot"; failures=$((failures + 1)); }
expect "a screenshot into a missing folder" 1 "" "${shot[@]}" "$work/no/such/shot.png"
expect "a screenshot over a folder" 1 "" "${shot[@]}" "$work/a-folder"
# A full disk: files may grow to 16 KiB, and writing past that fails (EFBIG) instead of
# killing the game.
expect "a screenshot on a full disk" 1 "ulimit -f 16; trap '' XFSZ" "${shot[@]}" "$work/full.png"
[ ! -e "$work/full.png" ] || { echo "FAIL: a cut-short screenshot was left"; failures=$((failures + 1)); }
[ -z "$(ls "$work" | grep '\.tmp')" ] || { echo "FAIL: a temporary file was left"; failures=$((failures + 1)); }
# Only a regular file or a new name is written: anything else under the name is left as it is.
echo precious >"$work/victim"
mkfifo "$work/a-fifo"
ln -s "$work/victim" "$work/a-link.png"
ln -s "$work/nowhere.png" "$work/a-dangling-link.png"
expect "a screenshot over a FIFO" 1 "" "${shot[@]}" "$work/a-fifo"
[ -p "$work/a-fifo" ] || { echo "FAIL: the FIFO was replaced"; failures=$((failures + 1)); }
expect "a screenshot over a link" 1 "" "${shot[@]}" "$work/a-link.png"
expect "a screenshot over a dangling link" 1 "" "${shot[@]}" "$work/a-dangling-link.png"
{ [ -L "$work/a-link.png" ] && [ -L "$work/a-dangling-link.png" ] && [ ! -e "$work/nowhere.png" ] &&
  [ "$(cat "$work/victim")" = precious ]; } || { echo "FAIL: a link or what it names was replaced"; failures=$((failures + 1)); }
grep -q "symbolic link" "$work/err" || { echo "FAIL: the message does not say what is there"; failures=$((failures + 1)); }
if [ "$(id -u)" = 0 ]; then
  mknod "$work/a-device" c 1 3  # a null device of the test's own
  expect "a screenshot over a device" 1 "" "${shot[@]}" "$work/a-device"
  [ -c "$work/a-device" ] || { echo "FAIL: the device was replaced"; failures=$((failures + 1)); }
fi
expect "a screenshot over an earlier one" 0 "" "${shot[@]}" "$work/shot.png"
# The scenario finds a word, which is stored. With the consent answer stored already, a disk
# that takes no writes fails only the settings.
expect "settings saved" 0 "" --data-dir "$work/data" --bench "$scenario"
grep -q '^string number' "$work/data/settings.txt" || { echo "FAIL: the word found was not stored"; failures=$((failures + 1)); }
mkdir "$work/full"
cp "$work/data/consent.txt" "$work/full/"
expect "settings on a full disk" 1 "ulimit -f 0; trap '' XFSZ" --data-dir "$work/full" --bench "$scenario"
expect "a data folder inside a file" 1 "" --data-dir "$work/a-file/data" --bench "$scenario"

# Whether process $1 holds a lock on folder $2. Read from the kernel's list of locks: a probe
# that tried to take the lock itself would hold it for a moment, and a game starting in that
# moment would find its folder in use and stop.
holds_lock() {
  local inode
  inode=$(stat -c %i "$2" 2>/dev/null) || return 1
  awk -v pid="$1" -v inode="$inode" '$2 == "FLOCK" && $5 == pid && $6 ~ (":" inode "$") { found = 1 } END { exit !found }' /proc/locks
}
wait_for_lock() { for _ in $(seq 200); do holds_lock "$1" "$2" && return 0; sleep 0.05; done; echo "FAIL: process $1 never locked $2"; failures=$((failures + 1)); }

# A second copy on the same data folder stops before it opens a window.
"$game" --data-dir "$work/data" --consent decline --window-size 540x960 --screenshot "$work/first.png" --after 20 \
  >/dev/null 2>&1 &
first=$!
wait_for_lock "$first" "$work/data"
sleep 0.5
expect "a second copy on a data folder in use" 4 "" --data-dir "$work/data" "${shot[@]:2}" "$work/second.png"
grep -q "already running with the data folder" "$work/err" || { echo "FAIL: no clear message"; failures=$((failures + 1)); }
kill -TERM "$first"
wait "$first"

# The data folder removed while a game runs, and made again by a second copy that holds it: the
# first copy's next commit (a word found) must not land in the second's folder.
printf 'wait 5\ndrag 5 5 7 5\nwait 1\n' >"$work/late-word.txt"
mkdir "$work/shared"
"$game" --data-dir "$work/shared" --consent decline --window-size 540x960 --seed 3 --bench "$work/late-word.txt" \
  >/dev/null 2>"$work/first-err" &
first=$!
wait_for_lock "$first" "$work/shared"
rm -rf "$work/shared"
"$game" --data-dir "$work/shared" --consent decline --window-size 540x960 --screenshot "$work/second.png" --after 9 \
  >/dev/null 2>&1 &
second=$!
wait "$first"
got=$?
if [ "$got" = 0 ] || grep -q '^string number' "$work/shared/settings.txt" 2>/dev/null ||
   ! grep -q "another copy of the game now uses the data folder" "$work/first-err"; then
  echo "FAIL: the first copy wrote in the second's folder, or did not say it stopped saving (exit $got)"
  sed 's/^/  /' "$work/first-err"
  failures=$((failures + 1))
else
  echo "ok: a folder made again and held by a second copy is left to it (exit $got)"
fi
kill -TERM "$second"
wait "$second"

# A settings file of another user: kept, never written, and the player is told on screen.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  # The game runs as nobody: it must reach its folder and the display's cookie.
  chmod 0711 "$work"
  mkdir -m 0777 "$work/theirs"
  cp "$work/data/settings.txt" "$work/theirs/"
  chmod 0600 "$work/theirs/settings.txt"
  [ -n "${XAUTHORITY:-}" ] && install -m 0644 "$XAUTHORITY" "$work/theirs/xauth"
  before=$(md5sum <"$work/theirs/settings.txt")
  expect "another user's settings file" 0 \
    "wrap=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=$work/theirs XAUTHORITY=$work/theirs/xauth)" \
    --data-dir "$work/theirs" --after 3 --screenshot "$work/theirs/shot.png"
  grep -q "cannot be read" "$work/err" || { echo "FAIL: not said on the terminal"; failures=$((failures + 1)); }
  [ "$(md5sum <"$work/theirs/settings.txt")" = "$before" ] || { echo "FAIL: the file was changed"; failures=$((failures + 1)); }
  "$check" notice "$work/theirs/shot.png" || failures=$((failures + 1))
  "$check" nonotice "$work/shot.png" || failures=$((failures + 1))
else
  echo "skipped: the on-screen notice check needs root and setpriv"
fi
exit $((failures > 0))
