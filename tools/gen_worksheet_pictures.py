#!/usr/bin/env python3
"""Draws the worksheet pages and the worksheet screen's arrow buttons, colouring-book style: thick dark
outlines on a transparent page (1024x768), every region closed so a flood fill colours it on its own.

  pictures/worksheets/upper/A.png ... Z.png        the capital letters, drawn hollow (Andika Bold)
  pictures/worksheets/lower/a.png ... z.png        the small letters (single-storey a and g)
  pictures/worksheets/numbers/0.png ... 20.png     the numbers of the tracing catalogue
  pictures/worksheets/basic_shapes/<shape>.png     circle, square, triangle, rectangle, oval, star, heart,
                                                   diamond, pentagon, hexagon
  pictures/worksheets/object_shapes/<thing>.png    house, tree, fish, apple, sun, flower, car, boat,
                                                   butterfly, cat
  pictures/worksheet_ui/next.png, previous.png     round arrow buttons (128x128)

The drawing is done by tools/gen_worksheet_pictures.cpp, built here with g++.

Needs: python3, g++, pkg-config, libsdl2-dev, libsdl2-ttf-dev, libsdl2-image-dev, fonts-sil-andika.

    python3 tools/gen_worksheet_pictures.py [OUT_DIR]     (default: content/pictures)
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ANDIKA = os.environ.get("ANDIKA_FONT", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf")
SETS = ["upper", "lower", "numbers", "basic_shapes", "object_shapes"]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures")
    for s in SETS:
        os.makedirs(os.path.join(out, "worksheets", s), exist_ok=True)
    os.makedirs(os.path.join(out, "worksheet_ui"), exist_ok=True)
    tmp = tempfile.mkdtemp()
    try:
        tool = os.path.join(tmp, "gen_worksheet_pictures")
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_ttf", "SDL2_image"],
                                        text=True).split()
        subprocess.check_call(["g++", "-std=c++17", "-O2", os.path.join(HERE, "gen_worksheet_pictures.cpp"),
                               "-o", tool] + flags)
        subprocess.check_call([tool, ANDIKA, out])
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
