#!/usr/bin/env python3
"""Paints the sample pictures of the more-apps corner: the icon shown while a thumbnail is missing, and for
each of three sibling apps of ours (the same three as the house adverts) a tile picture and a thumbnail, as a
content server would hand them out. The packaged catalogue (content/StreamingAssets/MoreAppData.json) names
them by their file names; the tests serve them from a local server.

  default_icon.png            128x128   four little app squares: "more apps"
  abc_colouring_tile.png      296x296   the tile picture        abc_colouring_thumb.png   128x128
  counting_123_tile.png       296x296                           counting_123_thumb.png    128x128
  shapes_puzzle_tile.png      296x296                           shapes_puzzle_thumb.png   128x128

Needs what tools/gen_house_ad_pictures.py needs (g++, SDL2, SDL2_ttf, SDL2_image, Andika, Noto Color Emoji).

    python3 tools/gen_more_apps_pictures.py [OUT_DIR]     (default: content/pictures/more_apps)
"""
import os
import shutil
import sys
import tempfile

from gen_house_ad_pictures import Glyphs, blit, outlined
from gen_pictures import ROOT, Canvas, hexrgb, mix, sd_box, sd_circle

WHITE = (1.0, 1.0, 1.0)
INK = hexrgb("#4A2C82")

APPS = (
    # name, file stem, gradient top and bottom, big glyph text, its colour, emoji
    ("ABC Colouring", "abc_colouring", "#FFE4F1", "#FFD2A8", "Abc", "#E53935", "\U0001F3A8"),
    ("123 Counting", "counting_123", "#DDF6E6", "#BEE8FF", "123", "#FB8C00", "\U0001F34E"),
    ("Shapes Puzzle", "shapes_puzzle", "#E8E0FF", "#FFF1C4", None, None, "\U0001F9E9"),
)


def gradient_square(side, top, bottom, corner):
    c = Canvas(side, side)
    c.paint(sd_box(side / 2, side / 2, side / 2, side / 2, corner), lambda x, y: mix(top, bottom, y / side))
    return c


def shapes(c, cx, cy, r):
    c.paint(sd_circle(cx - r, cy - r * 0.2, r * 0.62), hexrgb("#E53935"))
    c.paint(sd_box(cx + r, cy - r * 0.2, r * 0.55, r * 0.55, r * 0.12), hexrgb("#1E88E5"))
    c.paint(sd_box(cx, cy + r * 0.9, r * 0.55, r * 0.55, r * 0.55), hexrgb("#43A047"))


def tile(glyphs, app, path):
    name, _, top, bottom, text, colour, emoji = app
    side = 296
    c = gradient_square(side, hexrgb(top), hexrgb(bottom), 30)
    if text:
        outlined(c, glyphs.text(text, 150, 300), side / 2, 118, hexrgb(colour), WHITE, 6)
    else:
        shapes(c, side / 2, 128, 50)
    blit(c, glyphs.emoji(emoji), side - 52, 52, 0.55)
    c.paint(sd_box(side / 2, side - 44, 136, 30, 30), WHITE, (6, side - 80, side - 6, side - 8))
    outlined(c, glyphs.text(name, 35, 264), side / 2, side - 45, INK, WHITE, 0)
    c.save(path)


def thumb(glyphs, app, path):
    _, _, top, bottom, _, _, emoji = app
    c = gradient_square(128, hexrgb(top), hexrgb(bottom), 64)
    blit(c, glyphs.emoji(emoji), 64, 64, 0.72)
    c.save(path)


def default_icon(path):
    c = Canvas(128, 128)
    for (x, y, colour) in ((38, 38, "#EF5350"), (90, 38, "#42A5F5"), (38, 90, "#66BB6A"), (90, 90, "#FFCA28")):
        c.paint(sd_box(x, y, 22, 22, 9), hexrgb(colour))
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "more_apps")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        glyphs = Glyphs(work)
        default_icon(os.path.join(out, "default_icon.png"))
        for app in APPS:
            tile(glyphs, app, os.path.join(out, app[1] + "_tile.png"))
            thumb(glyphs, app, os.path.join(out, app[1] + "_thumb.png"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
