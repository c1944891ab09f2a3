#!/usr/bin/env python3
"""Renders shapes with the headless runner and tiles them into one PNG, to judge letterforms as a child sees them.

Each cell is the Playground at 960x600 with one shape, cropped round the letter box and halved. `done` shows the
shape traced and filled (after the completion effects settle), `start` the untraced track with its badges and hand.
Cells run left to right, top to bottom, in the order given. Usage:
    tools/contact_sheet.py OUT.png CATALOGUE:CELLS [CATALOGUE:CELLS ...] [--exe build/abc-tracing]
                           [--content DIR] [--state done|start] [--columns N] [--wide]
CELLS is a list of 1-based cells and ranges, e.g. `LShapesManager:1-26` or `UShapesManager:2,3,4,7`. `--wide` keeps
the whole width of the frame, for words and two-digit numbers.
Needs only python3: the PNGs are read and written here (8-bit RGB/RGBA, as the runner writes them).
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SIZE = (960, 600)
CROP = (200, 0, 760, 600)    # x0, y0, x1, y1: the letter box with its descender, clear of the buttons
WIDE = (0, 0, 960, 600)
BACKGROUND = (255, 255, 255)
BORDER = 4                   # white pixels between cells


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA, not interlaced")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([bytes(line[k:k + 3]) for k in range(0, stride, bpp)])
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + b"".join(row) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def halve(rows, x0, y0, x1, y1):
    out = []
    for y in range(y0, y1 - 1, 2):
        line = []
        for x in range(x0, x1 - 1, 2):
            px = (rows[y][x], rows[y][x + 1], rows[y + 1][x], rows[y + 1][x + 1])
            line.append(bytes(sum(p[c] for p in px) // 4 for c in range(3)))
        out.append(line)
    return out


def cells(choice):
    catalogue, _, listed = choice.partition(":")
    for part in listed.split(","):
        lo, _, hi = part.partition("-")
        for n in range(int(lo), int(hi or lo) + 1):
            yield catalogue, n


def render(exe, content, catalogue, cell, state, folder):
    shot = os.path.join(folder, f"{catalogue}-{cell}.png")
    script = os.path.join(folder, "script")
    with open(script, "w", encoding="utf-8") as f:
        f.write("wait 0.6\n" if state == "start" else "wait 0.6\ntrace 0.4\nwait 6\n")
        f.write(f"screenshot {shot}\n")
    cmd = [exe, "--headless", "--scene", "Playground", "--shape", f"{catalogue}:{cell}",
           "--size", f"{SIZE[0]}x{SIZE[1]}", "--script", script, "--trace", os.devnull]
    if content:
        cmd += ["--content", content]
    subprocess.run(cmd, check=True)
    return shot


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out")
    ap.add_argument("choices", nargs="+")
    ap.add_argument("--exe", default="build/abc-tracing")
    ap.add_argument("--content")
    ap.add_argument("--state", choices=("done", "start"), default="done")
    ap.add_argument("--columns", type=int, default=7)
    ap.add_argument("--wide", action="store_true")
    args = ap.parse_args()
    tiles = []
    with tempfile.TemporaryDirectory() as folder:
        for choice in args.choices:
            for catalogue, cell in cells(choice):
                w, h, rows = read_png(render(args.exe, args.content, catalogue, cell, args.state, folder))
                if (w, h) != SIZE:
                    sys.exit(f"unexpected screenshot size {w}x{h}")
                tiles.append(halve(rows, *(WIDE if args.wide else CROP)))
    tw, th = len(tiles[0][0]), len(tiles[0])
    cols = min(args.columns, len(tiles))
    nrows = (len(tiles) + cols - 1) // cols
    width, height = cols * (tw + BORDER) + BORDER, nrows * (th + BORDER) + BORDER
    white = bytes(BACKGROUND)
    sheet = [[white] * width for _ in range(height)]
    for i, tile in enumerate(tiles):
        ox, oy = BORDER + (i % cols) * (tw + BORDER), BORDER + (i // cols) * (th + BORDER)
        for y, line in enumerate(tile):
            sheet[oy + y][ox:ox + tw] = line
    write_png(args.out, width, height, sheet)


if __name__ == "__main__":
    main()
