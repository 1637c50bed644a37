# Sourced by the package tests: make_package BUILD_DIR OUT_DIR runs CPack's Debian generator
# on the build into OUT_DIR (its staging too, so tests running at once do not share it) and
# sets $deb to the package.
make_package() {
  local build=$1 out=$2
  for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/packages.sh lists its package)"; exit 77; }
  done
  (cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; echo "FAIL: cpack failed"; exit 1; }
  deb=$(ls "$out"/*.deb)
}
