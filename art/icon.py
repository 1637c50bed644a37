#!/usr/bin/env python3
"""The game's icon, one picture for every build: its board of tiles on a background gradient,
with a found word's band across the diagonal, as a PNG at any size or as an SVG. The web build's
manifest icons and the desktop's icon theme both come from here.

  icon.py OUT_DIR SIZE...   writes OUT_DIR/SIZE.png for each size, and OUT_DIR/icon.svg
"""
import math
import os
import struct
import sys
import zlib

# The picture in fractions of its side. Everything inside the middle 80 %, so it also serves as
# a maskable icon.
TOP, BOTTOM = "#0E5E6F", "#0B1D3A"
BAND = "#E69F00"
TILES = 3
PITCH = 0.2
TILE = PITCH * 0.84
ORIGIN = 0.5 - 1.5 * PITCH
TILE_ALPHA, BAND_ALPHA = 0.28, 0.85
CORNER = 0.2   # of a tile's side
BAND_HALF_WIDTH = 0.36   # of a tile's side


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


def icon_png(size):
    """The picture at size × size pixels, each pixel covered exactly."""
    top, bottom = hexrgb(TOP), hexrgb(BOTTOM)
    band = hexrgb(BAND)
    n, pitch = TILES, size * PITCH
    tile, x0 = pitch * 0.84, size * ORIGIN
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
                a = TILE_ALPHA * rounded_cover(px, py, tx, ty, tile, tile, tile * CORNER)
                if a > 0:
                    c = [c[k] * (1 - a) + 255 * a for k in range(3)]
            # The band: a rounded stroke from the first tile's centre to the last's.
            ax = ay = x0 + pitch / 2
            bx = by = x0 + (n - 0.5) * pitch
            ux, uy = (bx - ax), (by - ay)
            length = math.hypot(ux, uy)
            s = max(0.0, min(1.0, ((px - ax) * ux + (py - ay) * uy) / (length * length)))
            d = math.hypot(px - (ax + s * ux), py - (ay + s * uy))
            a = BAND_ALPHA * min(max(tile * BAND_HALF_WIDTH - d + 0.5, 0.0), 1.0)
            if a > 0:
                c = [c[k] * (1 - a) + band[k] * a for k in range(3)]
            row += bytes(int(round(v)) for v in c) + b"\xff"
        rows.append(row)
    return png(size, size, rows)


def icon_svg():
    """The same picture as a vector drawing on a 512-unit square."""
    side = 512
    pitch, tile, x0 = side * PITCH, side * PITCH * 0.84, side * ORIGIN
    tiles = []
    for j in range(TILES):
        for i in range(TILES):
            tx, ty = x0 + i * pitch + (pitch - tile) / 2, x0 + j * pitch + (pitch - tile) / 2
            tiles.append(f'<rect x="{tx:g}" y="{ty:g}" width="{tile:g}" height="{tile:g}" rx="{tile * CORNER:g}"/>')
    a, b = x0 + pitch / 2, x0 + (TILES - 0.5) * pitch
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">\n'
        f'<title>Word Search</title>\n'
        f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{TOP}"/><stop offset="1" stop-color="{BOTTOM}"/></linearGradient></defs>\n'
        f'<rect width="{side}" height="{side}" fill="url(#sky)"/>\n'
        f'<g fill="#FFFFFF" fill-opacity="{TILE_ALPHA:g}">\n' + "\n".join(tiles) + '\n</g>\n'
        f'<line x1="{a:g}" y1="{a:g}" x2="{b:g}" y2="{b:g}" stroke="{BAND}" stroke-opacity="{BAND_ALPHA:g}" '
        f'stroke-width="{2 * tile * BAND_HALF_WIDTH:g}" stroke-linecap="round"/>\n'
        '</svg>\n')


def main():
    out, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
    os.makedirs(out, exist_ok=True)
    for size in sizes:
        with open(os.path.join(out, f"{size}.png"), "wb") as f:
            f.write(icon_png(size))
    with open(os.path.join(out, "icon.svg"), "w") as f:
        f.write(icon_svg())


if __name__ == "__main__":
    main()
