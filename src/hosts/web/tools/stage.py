#!/usr/bin/env python3
"""Puts the web build together in one static folder: the page, the module, the font, icons
drawn here, the manifest and the service worker with a cache named after this build's files.

  stage.py SHELL_DIR OUT_DIR
"""
import gzip
import hashlib
import json
import math
import os
import shutil
import struct
import sys
import zlib

import brotli

NAME = "Word Search"
THEME = "#0B1D3A"


def png(width, height, rows):
    """An RGBA PNG from rows of bytes."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def rounded_cover(px, py, x, y, w, h, r):
    """Coverage (0..1) of the pixel centred at px, py by a rounded rectangle."""
    hw, hh = w / 2, h / 2
    dx = max(abs(px - (x + hw)) - (hw - r), 0.0)
    dy = max(abs(py - (y + hh)) - (hh - r), 0.0)
    return min(max(0.5 - (math.hypot(dx, dy) - r), 0.0), 1.0)


def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) for i in (1, 3, 5))


def icon(size):
    """The game's icon: its board of tiles on a background gradient, with a found word's band
    across the diagonal. Everything inside the middle 80 %, so it also serves as maskable."""
    top, bottom = hexrgb("#0E5E6F"), hexrgb("#0B1D3A")
    band = hexrgb("#E69F00")
    n, pitch = 3, size * 0.2
    tile, x0 = pitch * 0.84, size * 0.5 - 1.5 * size * 0.2
    rows = []
    for y in range(size):
        t = (y + 0.5) / size
        base = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        row = bytearray()
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            c = list(base)
            i, j = math.floor((px - x0) / pitch), math.floor((py - x0) / pitch)
            if 0 <= i < n and 0 <= j < n:
                tx, ty = x0 + i * pitch + (pitch - tile) / 2, x0 + j * pitch + (pitch - tile) / 2
                a = 0.28 * rounded_cover(px, py, tx, ty, tile, tile, tile * 0.2)
                if a > 0:
                    c = [c[k] * (1 - a) + 255 * a for k in range(3)]
            # The band: a rounded stroke from the first tile's centre to the last's.
            ax = ay = x0 + pitch / 2
            bx = by = x0 + 2.5 * pitch
            ux, uy = (bx - ax), (by - ay)
            length = math.hypot(ux, uy)
            s = max(0.0, min(1.0, ((px - ax) * ux + (py - ay) * uy) / (length * length)))
            d = math.hypot(px - (ax + s * ux), py - (ay + s * uy))
            a = 0.85 * min(max(tile * 0.36 - d + 0.5, 0.0), 1.0)
            if a > 0:
                c = [c[k] * (1 - a) + band[k] * a for k in range(3)]
            row += bytes(int(round(v)) for v in c) + b"\xff"
        rows.append(row)
    return png(size, size, rows)


# The site's files that are worth compressing (the font and icons are compressed already).
COMPRESSED = ["index.html", "records.js", "shell.js", "mirror.js", "wordsearch.js", "wordsearch.wasm", "manifest.webmanifest"]


def main():
    shell, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    for name in ("index.html", "records.js", "shell.js", "mirror.js"):
        shutil.copyfile(os.path.join(shell, name), os.path.join(out, name))
    for size in (192, 512):
        path = os.path.join(out, f"icon-{size}.png")
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(icon(size))
    # Any orientation: held sideways the game has its own arrangement, installed or in a tab.
    manifest = {
        "name": NAME, "short_name": NAME, "start_url": "./", "scope": "./", "display": "standalone",
        "orientation": "any", "background_color": THEME, "theme_color": THEME,
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any maskable"}
                  for s in (192, 512)],
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=1)
    files = ["index.html", "records.js", "shell.js", "mirror.js", "wordsearch.js", "wordsearch.wasm", "roboto-bold.woff2",
             "manifest.webmanifest", "icon-192.png", "icon-512.png"]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(shell, "sw.js")) as f:
        sw = f.read()
    sw = sw.replace("@VERSION@", digest.hexdigest()[:12]).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(sw)
    # Beside each file that compresses, its Brotli and gzip copies, made once here at the
    # strongest settings; the server sends the best one the browser takes.
    for name in COMPRESSED + ["sw.js"]:
        with open(os.path.join(out, name), "rb") as f:
            data = f.read()
        mode = brotli.MODE_GENERIC if name.endswith(".wasm") else brotli.MODE_TEXT
        with open(os.path.join(out, name + ".br"), "wb") as f:
            f.write(brotli.compress(data, quality=11, mode=mode))
        with open(os.path.join(out, name + ".gz"), "wb") as f:
            f.write(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
