#!/usr/bin/env python3
"""Puts the web build together in one static folder: the page (with its scripts, the font and
the module inside it), the game's icons (art/icon.py), the manifest and the service worker with a cache named
after this build's files.

  stage.py SHELL_DIR MODULE_DIR FONT OUT_DIR [REAL_ADS]   (MODULE_DIR: the link's wordsearch.js
  and .wasm; REAL_ADS: the real-adverts variant's page settings, see real_ads_page.py)
"""
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

import brotli

import real_ads_page

# The icon is one picture for the web and the desktop builds.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "art"))
from icon import icon_png  # noqa: E402

NAME = "Word Search"
THEME = "#0B1D3A"


# The site's files that are worth compressing (the icons are compressed already).
COMPRESSED = ["index.html", "installed.html", "wordsearch.wasm", "manifest.webmanifest"]

# The page the service worker answers every visit with, once installed.
INSTALLED_PAGE = "installed.html"

# The watch over the page's start, at the head of the page.
WATCHDOG = "watchdog.js"

# The page's scripts, in the order they run; wordsearch.js is the module's glue from the link.
# shell.js, last, puts the parts before it together and starts the game.
SCRIPTS = ["mirror.js", "wordsearch.js", "records.js", "paint.js", "sound.js", "pacing.js", "input.js", "shell.js"]


def compact_script(code, name):
    """The page's own script without its comment lines, blank lines and indentation: the
    comments are a third of what the page's scripts send. A line holding an odd number of
    backticks could be inside a template literal that spans lines, where this would change the
    text, so a script with one is refused."""
    lines = code.split("\n")
    for number, line in enumerate(lines, 1):
        if line.count("`") % 2:
            sys.exit(f"stage.py: {name}:{number} may open a template literal over lines")
    kept = (line.strip() for line in lines)
    return "\n".join(line for line in kept if line and not line.startswith("//"))


def compact_page(html):
    """The page without its comments (HTML and style sheet): they are for its readers here."""
    html = re.sub(r"<!--.*?-->\n?", "", html, flags=re.S)
    return re.sub(r"[ \t]*/\*.*?\*/\n?", "", html, flags=re.S)


def inline_script(code, name):
    """An inline script element for `code`, and its hash for the page's content policy."""
    if "</script" in code.lower() or "<!--" in code:
        sys.exit(f"stage.py: {name} holds text that would end or hide an inline script")
    digest = base64.b64encode(hashlib.sha256(code.encode()).digest()).decode()
    return f"<script>{code}</script>", f"'sha256-{digest}'"


def data_block(data, ident=None):
    """Bytes as a data block the page reads (a script element of a type nothing runs)."""
    named = f' id="{ident}"' if ident else ""
    return f'<script type="application/octet-stream"{named}>{base64.b64encode(data).decode()}</script>'


# The module's parts: each a whole number of base64 groups (a multiple of 3 bytes), so each
# decodes alone; small enough that one arrives every tenth of a second on a slow network.
PART_BYTES = 3 * 5461
# The script after each part, which hands it to the page (the same text each time: one hash).
TAKE_PART = "WS.modulePart()"


def page(shell, module, font, out, real_ads=None):
    """The page with everything its first frame needs inside it. The module goes gzip-compressed
    and then base64-encoded, in parts that the page unpacks and compiles as they arrive (with
    DecompressionStream, which has no Brotli): the page's own Brotli takes the base64 back to
    the gzip's size, where base64 of the raw module comes out 13 % larger. The font is WOFF2,
    compressed already. The module comes last, so the scripts are read and the records opened
    while its bytes are still arriving."""
    with open(os.path.join(shell, "index.html")) as f:
        html = compact_page(f.read())
    names = SCRIPTS
    if real_ads:
        html, names = real_ads_page.policy(html, real_ads), real_ads_page.scripts(SCRIPTS)
    tags, hashes = [], []
    for name in names:
        # The glue comes from the link as it is; the page's own scripts lose their comments.
        with open(os.path.join(module if name == "wordsearch.js" else shell, name)) as f:
            code = f.read() if name == "wordsearch.js" else compact_script(f.read(), name)
            tag, digest = inline_script(code, name)
        tags.append(tag)
        hashes.append(digest)
    take, take_hash = inline_script(TAKE_PART, "the part's script")
    hashes.append(take_hash)
    with open(os.path.join(shell, WATCHDOG)) as f:
        watchdog, watchdog_hash = inline_script(compact_script(f.read(), WATCHDOG), WATCHDOG)
    hashes.append(watchdog_hash)
    with open(font, "rb") as f:
        font_block = data_block(f.read(), "font-data")
    # zopfli's gzip is some 6 % smaller than zlib's strongest, and any gzip reader unpacks it.
    packed = subprocess.run(["zopfli", "--gzip", "-c", os.path.join(out, "wordsearch.wasm")],
                            check=True, capture_output=True).stdout
    module_block = "\n".join(data_block(packed[i:i + PART_BYTES]) + take for i in range(0, len(packed), PART_BYTES))
    for key, value in (("@SCRIPT_HASHES@", " ".join(hashes)), ("@WATCHDOG@", watchdog), ("@FONT@", font_block),
                       ("@SCRIPTS@", "\n".join(tags))):
        if html.count(key) != 1:
            sys.exit(f"stage.py: index.html should hold {key} once")
        html = html.replace(key, value)
    if html.count("@MODULE@") != 1:
        sys.exit("stage.py: index.html should hold @MODULE@ once")
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(html.replace("@MODULE@", module_block))
    # The offline copy's page leaves the module to its own file, which the service worker has
    # too: compiled as it streams from the cache (and kept compiled by the browser), it starts
    # sooner than one unpacked from base64 on a slow phone.
    with open(os.path.join(out, INSTALLED_PAGE), "w") as f:
        f.write(html.replace("@MODULE@", '<link rel="preload" href="wordsearch.wasm" as="fetch" type="application/wasm" crossorigin>'))


def main():
    shell, module, font, out = sys.argv[1:5]
    real_ads = real_ads_page.load(sys.argv[5]) if len(sys.argv) > 5 else None
    os.makedirs(out, exist_ok=True)
    shutil.copyfile(os.path.join(module, "wordsearch.wasm"), os.path.join(out, "wordsearch.wasm"))
    page(shell, module, font, out, real_ads)
    for size in (192, 512):
        path = os.path.join(out, f"icon-{size}.png")
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(icon_png(size))
    # Any orientation: held sideways the game has its own arrangement, installed or in a tab.
    manifest = {
        "name": NAME, "short_name": NAME, "start_url": "./", "scope": "./", "display": "standalone",
        "orientation": "any", "background_color": THEME, "theme_color": THEME,
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any maskable"}
                  for s in (192, 512)],
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)
    # What the service worker keeps: the first visit's page (with the module inside) is not
    # among them, its installed page and the module's file are.
    # Each with its SHA-256, which the worker checks every copy against.
    files = [INSTALLED_PAGE, "wordsearch.wasm", "manifest.webmanifest", "icon-192.png", "icon-512.png"]
    digest = hashlib.sha256()
    listed = []
    for name in files:
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        digest.update(name.encode() + b"\0" + data)
        listed.append({"name": name, "sha256": base64.b64encode(hashlib.sha256(data).digest()).decode()})
    with open(os.path.join(shell, "sw.js")) as f:
        sw = f.read()
    for key in ("@VERSION@", "@FILES@"):
        if sw.count(key) != 1:
            sys.exit(f"stage.py: sw.js should hold {key} once")
    sw = sw.replace("@VERSION@", digest.hexdigest()[:12]).replace("@FILES@", json.dumps(listed))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(sw)
    # Beside each file that compresses, its Brotli and gzip copies, made once here at the
    # strongest settings; the server sends the best one the browser takes.
    served = {"index.html", "sw.js"} | set(files)
    for name in COMPRESSED + ["sw.js"]:
        served |= {name + ".br", name + ".gz"}
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        mode = brotli.MODE_GENERIC if name.endswith(".wasm") else brotli.MODE_TEXT
        with open(os.path.join(out, name + ".br"), "wb") as f:
            f.write(brotli.compress(data, quality=11, mode=mode))
        with open(os.path.join(out, name + ".gz"), "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))
    # What an older build staged and this one does not (its scripts, once files of their own)
    # would still be served: the folder holds this build's files only.
    for name in os.listdir(out):
        if name not in served and os.path.isfile(os.path.join(out, name)):
            os.remove(os.path.join(out, name))


if __name__ == "__main__":
    main()
