#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: exactly the files a desktop expects, named by the
# application id; the desktop entry and the AppStream data pass their validators without a
# warning; each icon is the size its folder says; each screenshot the metainfo names is one of
# docs/screenshots/.
#   installed_files_test.sh BUILD_DIR SOURCE_DIR APP_ID FONT   (FONT: the shipped face, or empty)
set -euo pipefail
build=$1 src=$2 id=$3 font=$4
for tool in desktop-file-validate appstreamcli python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/packages.sh lists its package)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
fail=0
bad() { echo "FAIL: $*"; fail=1; }

expected=(games/wordsearch "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/man/man6/wordsearch.6.gz share/doc/wordsearch/copyright share/doc/wordsearch/changelog.gz
  "share/icons/hicolor/scalable/apps/$id.svg")
for size in 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
[ -n "$font" ] && expected+=(share/wordsearch/Roboto-Bold.ttf)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
  bad "the installed files differ from the list above (< expected, > installed)"
[ -x "$prefix/games/wordsearch" ] || bad "the game is not executable"

entry=$prefix/share/applications/$id.desktop
out=$(desktop-file-validate "$entry" 2>&1) || bad "desktop-file-validate failed"
[ -z "$out" ] || bad "desktop-file-validate reported: $out"
echo "desktop-file-validate: ${out:-no errors, no warnings}"
# --strict fails on anything above a pedantic hint.
out=$(appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) ||
  bad "appstreamcli validate failed"
echo "appstreamcli validate --no-net --strict: $out"

# What the validators cannot know: the entry and the metainfo name the same application.
for line in "Exec=wordsearch" "Icon=$id" "StartupWMClass=$id" "Categories=Game;LogicGame;"; do
  grep -qxF "$line" "$entry" || bad "the desktop entry lacks '$line'"
done

python3 - "$prefix" "$id" "$src/docs/screenshots" <<'PY' || fail=1
import os, struct, sys, xml.etree.ElementTree as ET
prefix, app, shots = sys.argv[1:4]
ok = True
def bad(msg):
    global ok
    print("FAIL:", msg)
    ok = False
for size in (48, 64, 128, 256, 512):
    with open(f"{prefix}/share/icons/hicolor/{size}x{size}/apps/{app}.png", "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (size, size):
        bad(f"the {size}x{size} icon is not a {size} x {size} PNG")
svg = ET.parse(f"{prefix}/share/icons/hicolor/scalable/apps/{app}.svg").getroot()
if not svg.tag.endswith("svg") or len(svg.get("viewBox", "").split()) != 4:
    bad("the scalable icon is no SVG with a viewBox")
meta = ET.parse(f"{prefix}/share/metainfo/{app}.metainfo.xml").getroot()
if meta.findtext("id") != app or meta.findtext("launchable") != app + ".desktop":
    bad("the metainfo's id or launchable is not the application id")
images = [i.text.rsplit("/", 1)[-1] for i in meta.iter("image")]
if not images:
    bad("the metainfo names no screenshot")
for name in images:
    if not os.path.isfile(os.path.join(shots, name)):
        bad(f"the metainfo's screenshot {name} is not in docs/screenshots/")
for shot in meta.iter("screenshot"):
    if not (shot.findtext("caption") or "").strip():
        bad("a screenshot has no caption")
sys.exit(0 if ok else 1)
PY
exit $fail
