# Debian packages the project needs, and a helper that installs the missing ones.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libcli11-dev libgtest-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core zlib1g-dev python3)
# The game's own face too, so the suite draws what players see (without it the desktop falls
# back to DejaVu, which the glyph tests also cover). The installation's tests validate the
# desktop entry and the AppStream data, check the Debian package and hide the source tree
# (util-linux's unshare). The build's python3 draws the icons.
TEST_PACKAGES=(xvfb xauth xdotool libfiu-dev libfiu0 librapidcheck-dev e2fsprogs
  clang-14 libc++-14-dev libc++abi-14-dev libclang-rt-14-dev fonts-roboto-unhinted
  desktop-file-utils appstream lintian dpkg-dev util-linux)
PLAY_PACKAGES=(fonts-roboto-unhinted)
# The web build (Debian's emscripten, working offline) and its browser tests.
WEB_PACKAGES=(emscripten node-acorn nodejs python3 python3-fonttools python3-brotli zopfli fonts-roboto-unhinted)
# npm comes with some builds of nodejs; the tests install Debian's only where it is missing.
WEB_TEST_PACKAGES=(chromium)
# The play-through with a real screen reader: Orca over AT-SPI, in a display and session bus
# of its own, keys through the X server.
SCREEN_READER_PACKAGES=(orca at-spi2-core dbus-x11 dbus xdotool xvfb chromium)

ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}
