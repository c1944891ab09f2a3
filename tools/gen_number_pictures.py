#!/usr/bin/env python3
"""The numbers' pictures of the content list: 1 to 20 as dots in ten-frames (two rows of five, filled row
by row), the way small children learn to see a number at a glance. 11 to 20 add a second frame below a
full first one. 128x128 PNG with alpha; the painting helpers are those of gen_pictures.py.

    python3 tools/gen_number_pictures.py [OUT_DIR]   (default: content/game/TracingGameAssets/numbers)
"""
import os
import sys

from gen_pictures import ROOT, Canvas, hexrgb, sd_box, sd_circle

SIZE = 128
COLS, ROWS = 5, 2
CELL = 23.0
GAP = 8.0              # between the two frames
FRAME = hexrgb("#FFFFFF")
LINE = hexrgb("#8FA8C8")
DOTS = (hexrgb("#FF6B6B"), hexrgb("#3FB6A8"))   # first ten, second ten


def frame(c, top, dots, colour):
    """One ten-frame with its top edge at y = top and `dots` of its cells filled."""
    left = (SIZE - COLS * CELL) / 2
    w, h = COLS * CELL, ROWS * CELL
    cx, cy = left + w / 2, top + h / 2
    c.paint(sd_box(cx, cy, w / 2 + 2.5, h / 2 + 2.5, 5.0), LINE)
    c.paint(sd_box(cx, cy, w / 2, h / 2, 3.0), FRAME)
    for k in range(1, COLS):
        x = left + k * CELL
        c.paint(sd_box(x, cy, 0.8, h / 2), LINE)
    c.paint(sd_box(cx, cy, w / 2, 0.8), LINE)
    for i in range(dots):
        row, col = divmod(i, COLS)
        c.paint(sd_circle(left + (col + 0.5) * CELL, top + (row + 0.5) * CELL, CELL * 0.36), colour)


def number_picture(n, path):
    c = Canvas(SIZE, SIZE)
    h = ROWS * CELL
    if n <= 10:
        frame(c, (SIZE - h) / 2, n, DOTS[0])
    else:
        top = (SIZE - 2 * h - GAP) / 2
        frame(c, top, 10, DOTS[0])
        frame(c, top + h + GAP, n - 10, DOTS[1])
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "game", "TracingGameAssets",
                                                              "numbers")
    for n in range(1, 21):
        number_picture(n, os.path.join(out, f"{n}.png"))


if __name__ == "__main__":
    main()
