#!/usr/bin/env bash
# The layer check on copies of this tree: exported without .git it checks every file, the same
# ones git lists; a game source that includes a system header its layer may not, an outside
# library's header where no target links it, or a front end that names the game fails it and
# is named; so does a table entry the CMake files do not link; a tree with no sources, or a
# checkout git cannot read, fails it instead of passing unchecked.
#   check_layers_test.sh
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; sed 's/^/  /' "$work/out"; failures=$((failures + 1)); }

# A fresh export of the tree as it stands (committed or not), with no .git.
export_tree() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  (cd "$repo" && git ls-files --cached --others --exclude-standard -z | xargs -0 cp --parents -t "$work/tree" 2>/dev/null)
}
# expect STATUS WHAT [TEXT]: the check in the export exits with STATUS and says TEXT.
expect() {
  "$work/tree/scripts/check-layers" >"$work/out" 2>&1
  local status=$?
  [ "$status" = "$1" ] || fail "$2: exit status $status, not $1"
  if [ -n "${3:-}" ]; then grep -qF -- "$3" "$work/out" || fail "$2: no \"$3\""; fi
}

listed=$(cd "$repo" && git ls-files --cached --others --exclude-standard -- src tests fuzz bench | sort -u |
         grep -cE '\.(c|cc|cpp|cxx|h|hh|hpp|hxx)$')
export_tree
expect 0 "the exported tree" "layers: $listed files (every file: no .git here)"

# A wrong system header in each kind of portable file, a file type the old listing left out,
# an outside library where its layer does not link it, a front end reaching into the game and
# a library the table allows where the CMake files do not link it: all in one run, each named.
wrongs=("src/game/levels/levels.cpp|unistd.h" "src/game/board/game_play.h|X11/Xlib.h" "src/engine/runtime.cpp|chrono"
        "src/game/flow/hint.cpp|thread" "src/app/presenter.cpp|fstream" "src/layout/game_screen.cpp|random"
        "src/services/links.cpp|ctime" "src/game/board/inline_parts.inl|thread")
for wrong in "${wrongs[@]}"; do
  file=${wrong%|*}
  { printf '#include <%s>\n' "${wrong#*|}"; cat "$work/tree/$file" 2>/dev/null; } >"$work/changed"
  mv "$work/changed" "$work/tree/$file"
done
sed -i '1i #include <SDL.h>' "$work/tree/src/draw/overlays.cpp"
echo 'void Poke(app::GameApp& a) { a.screen().gamePlay().LinkNotOpened(); }' >>"$work/tree/src/hosts/web/main.cpp"
# And the table against the link graph: services allowed zlib but no longer linking it.
sed -i 's/ PRIVATE ZLIB::ZLIB)/)/' "$work/tree/CMakeLists.txt"
expect 1 "wrong headers" "lets src/services include zlib, but no target built from it links ZLIB::ZLIB"
for wrong in "${wrongs[@]}"; do
  file=${wrong%|*}
  grep -qF "$file includes <${wrong#*|}>" "$work/out" || fail "no word of <${wrong#*|}> in $file"
done
grep -qF "src/draw/overlays.cpp includes a SDL header" "$work/out" || fail "no word of SDL in draw"
grep -qF "src/hosts/web/main.cpp: line" "$work/out" || fail "no word of the web host reaching into the game"


# Nothing to check is no pass.
export_tree
rm -rf "$work/tree/src" "$work/tree/tests" "$work/tree/fuzz" "$work/tree/bench"
expect 1 "no sources" "no C or C++ sources found"

# A checkout git cannot read is no pass either.
export_tree
echo "gitdir: $work/nowhere" >"$work/tree/.git"
expect 1 "an unreadable checkout" "git could not list"

[ "$failures" = 0 ] && echo "check-layers: every case as expected"
exit "$((failures > 0))"
