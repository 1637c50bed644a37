#!/usr/bin/env bash
# The Debian package CPack makes: exactly the files `cmake --install` puts under /usr for the
# package's component, section games, dependencies from dpkg-shlibdeps, no maintainer scripts,
# and lintian finds no error and no warning.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 src=$2
command -v lintian >/dev/null || { echo "SKIPPED: lintian is not installed (scripts/packages.sh lists it)"; exit 77; }
. "$src/packaging/tests/make_package.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_package "$build" "$work"
fail=0
bad() { echo "FAIL: $*"; fail=1; }

DESTDIR=$work/root cmake --install "$build" --prefix /usr --component game >/dev/null
diff <(cd "$work/root" && find . -type f -o -type l | sed 's|^\.||' | sort) \
     <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\.||' | sort) ||
  bad "the package's files differ from the installed ones (< installed, > package)"
echo "--- the package's files:"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $3, $6 }'

echo "--- $(basename "$deb"): $(stat -c %s "$deb") bytes, installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
dpkg-deb -f "$deb" Depends Suggests
[ "$(dpkg-deb -f "$deb" Section)" = games ] || bad "the section is not games"
# What dpkg-shlibdeps adds to the face: the libraries the program links, with versions.
for lib in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 zlib1g; do
  dpkg-deb -f "$deb" Depends | grep -qE "(^|, )$lib \(>= " || bad "Depends lacks $lib with a version"
done
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -vxE '|control|md5sums' || true)
[ -z "$scripts" ] || bad "the package has maintainer scripts: $scripts"

# Information tags are listed, not counted: bindnow (each start would resolve every symbol
# of the program) and fortify (the build's own flags) are the game's choices.
lintian --info --display-info "$deb" >"$work/lintian" 2>&1 || true
grep -E '^[IWE]: ' "$work/lintian" || true
! grep -qE '^[EW]: ' "$work/lintian" || bad "lintian reports errors or warnings"
exit $fail
