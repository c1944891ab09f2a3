#!/usr/bin/env python3
"""Cuts the round promo button's icons out of the house advert posters (content/pictures/house_ads):
a disc from each poster's centre, scaled down, inside a white ring so it reads as a button on the sky.

  abc_colouring.png, counting_123.png, shapes_puzzle.png   256x256, transparent outside the ring

Needs: python3 only (the posters are read with zlib; written with gen_pictures.write_png).

    python3 tools/gen_promo_icons.py [OUT_DIR]     (default: content/pictures/promotions)
"""
import math
import os
import struct
import sys
import zlib

from gen_pictures import ROOT, write_png

SIDE = 256
RING = 14           # white ring, pixels of the icon
SOURCE_SIDE = 520   # the square of the poster the disc is cut from
POSTERS = ["abc_colouring", "counting_123", "shapes_puzzle"]


def read_png(path):
    """8-bit RGBA, non-interlaced: all the posters are."""
    data = open(path, "rb").read()
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h, depth, ctype, _, _, lace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype != 6 or lace:
                sys.exit(f"{path}: only 8-bit RGBA, non-interlaced")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw, bpp, stride = zlib.decompress(idat), 4, w * 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, rows


def icon(poster, out):
    w, h, rows = read_png(poster)
    x0, y0 = (w - SOURCE_SIDE) / 2, (h - SOURCE_SIDE) / 2 - 45  # above the title line
    scale = SOURCE_SIDE / SIDE
    r = SIDE / 2
    out_rows = []
    for y in range(SIDE):
        line = bytearray()
        for x in range(SIDE):
            d = math.hypot(x + 0.5 - r, y + 0.5 - r)
            edge = max(0.0, min(1.0, r - d))            # anti-aliased outer edge
            # 2x2 samples of the poster for a smoother scale-down
            acc = [0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    px = min(w - 1, int(x0 + (x + sx) * scale))
                    py = min(h - 1, int(y0 + (y + sy) * scale))
                    p = rows[py][px * 4:px * 4 + 4]
                    for k in range(3):
                        acc[k] += p[k]
            colour = [v / 4 for v in acc]
            ring = max(0.0, min(1.0, d - (r - RING) + 0.5))  # 0 inside, 1 on the ring
            colour = [c * (1 - ring) + 255 * ring for c in colour]
            line += bytes([int(colour[0]), int(colour[1]), int(colour[2]), int(255 * edge)])
        out_rows.append(bytes(line))
    write_png(out, SIDE, SIDE, out_rows, 4)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "promotions")
    for name in POSTERS:
        poster = os.path.join(ROOT, "content", "pictures", "house_ads", name + ".png")
        icon(poster, os.path.join(out_dir, name + ".png"))


if __name__ == "__main__":
    main()
