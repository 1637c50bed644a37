#!/usr/bin/env bash
# Installs the package on this machine and removes it again (as root, as CI runs): installed,
# `wordsearch` is on a player's PATH and runs, and the entry is in the menu folder; removed,
# nothing of it is left and no folder it made stays behind. Skipped where not root, or where
# a wordsearch package is installed already (it is not this test's to remove).
#   package_install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
[ "$(id -u)" -eq 0 ] || { echo "SKIPPED: installing a package needs root"; exit 77; }
. "$src/packaging/tests/make_package.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_package "$build" "$work"
name=$(dpkg-deb -f "$deb" Package)
# One copy of this test at a time on a machine (two build folders' suites, say).
exec 9>/tmp/wordsearch-package-install-test.lock
flock -w 600 9
if dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qv '^not-installed$'; then
  echo "SKIPPED: a $name package is installed already"; exit 77
fi
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\.||; s|/$||' | grep . >"$work/paths"
while read -r path; do [ -e "$path" ] && echo "$path"; done <"$work/paths" >"$work/before" || true

fail=0
bad() { echo "FAIL: $*"; fail=1; }
installed=0
cleanup() {
  [ "$installed" = 1 ] && dpkg -r "$name" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
installed=1
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; bad "dpkg -i failed"; }
# A player's PATH as login sets it (root's leaves out the games folder).
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
found=$(env -i PATH="${user_path:-/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}" sh -c 'command -v wordsearch') ||
  bad "wordsearch is not on a player's PATH"
echo "on the PATH: $found"
[ -n "$found" ] && { "$found" --help | grep -q -- '--data-dir' || bad "the installed wordsearch --help does not list its options"; }
entry=$(grep -E '^/usr/share/applications/[^/]+\.desktop$' "$work/paths" || true)
[ -n "$entry" ] && [ -f "$entry" ] || bad "no desktop entry in /usr/share/applications"
echo "menu entry: $entry"

dpkg -r "$name" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; bad "dpkg -r failed"; }
installed=0
status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || echo not-installed)
[ "$status" = not-installed ] || bad "after dpkg -r the package is '$status', not gone"
while read -r path; do
  [ -e "$path" ] && ! grep -qxF "$path" "$work/before" && bad "left behind: $path"
done <"$work/paths"
echo "removed: none of its $(wc -l <"$work/paths") paths left that were not there before"
exit $fail
