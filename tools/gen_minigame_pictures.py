#!/usr/bin/env python3
"""Paints the pictures of the memory game and the blocks game:

  card_face.png       the face of a turned-up memory card: a cream card in a purple frame (180x220)
  card_matched.png    the gold frame a matched pair wears (180x220)
  block.png           a toy block's face, white with a soft bevel, tinted by the scene (160x160)
  target.png          a picture's drop frame: a white dashed rounded frame, tinted (200x200)
  letters/A..Z.png    each upper-case letter in white with a dark edge, tinted by the scene (160x160)

Sizes are reference pixels (1280x800) and are painted at SCALE times that. The white pictures
keep their shading in the grey levels so one tint colours them. Letters are set in Andika Bold
through tools/render_emoji.cpp, as in gen_house_ad_pictures.py.

Needs: python3, g++, pkg-config, libsdl2-dev, libsdl2-ttf-dev, libsdl2-image-dev, fonts-sil-andika.

    python3 tools/gen_minigame_pictures.py [OUT_DIR]     (default: content/pictures/minigames)
"""
import math
import os
import shutil
import sys
import tempfile

from gen_house_ad_pictures import Glyphs, blit
from gen_pictures import ROOT, WHITE, Canvas, hexrgb, mix, sd_box

SCALE = 1.5
CARD_W, CARD_H, CARD_CORNER = 180, 220, 24
BLOCK = 160
TARGET = 200
LETTER = 160

FRAME = hexrgb("#7E57C2")
CREAM = hexrgb("#FFFBF2")
GOLD = hexrgb("#FFCA28")
GOLD_EDGE = hexrgb("#F57F17")
EDGE = hexrgb("#3A2466")


def px(v):
    return int(round(v * SCALE))


def card_shape(c, inset):
    w, h = c.w, c.h
    r = px(CARD_CORNER) - inset
    return sd_box(w / 2, h / 2, w / 2 - inset, h / 2 - inset, max(1, r))


def card_face(path):
    c = Canvas(px(CARD_W), px(CARD_H))
    c.paint(card_shape(c, 0), FRAME)
    c.paint(card_shape(c, px(8)), CREAM)
    c.save(path)


def card_matched(path):
    c = Canvas(px(CARD_W), px(CARD_H))
    outer, inner = card_shape(c, 0), card_shape(c, px(9))
    c.paint(lambda x, y: max(outer(x, y), -inner(x, y)), lambda x, y: mix(GOLD, GOLD_EDGE, y / c.h))
    c.save(path)


def block(path):
    n = px(BLOCK)
    c = Canvas(n, n)
    c.paint(sd_box(n / 2, n / 2, n / 2, n / 2, px(22)), (0.62, 0.62, 0.62))
    c.paint(sd_box(n / 2, n / 2 - px(4), n / 2 - px(10), n / 2 - px(14), px(16)),
            lambda x, y: mix((1.0, 1.0, 1.0), (0.86, 0.86, 0.86), y / n))
    c.save(path)


def target(path):
    n = px(TARGET)
    c = Canvas(n, n)
    c.paint(sd_box(n / 2, n / 2, n / 2 - px(6), n / 2 - px(6), px(30)), WHITE, alpha=0.35)
    outer = sd_box(n / 2, n / 2, n / 2 - px(2), n / 2 - px(2), px(32))
    inner = sd_box(n / 2, n / 2, n / 2 - px(11), n / 2 - px(11), px(24))
    dashes = 28

    def dash(x, y):
        ang = math.atan2(y - n / 2, x - n / 2) % (2 * math.pi)
        return 1.0 if int(ang / (2 * math.pi) * dashes * 2) % 2 else -1.0
    c.paint(lambda x, y: max(outer(x, y), -inner(x, y), dash(x, y)), WHITE)
    c.save(path)


def letter(glyphs, ch, path):
    n = px(LETTER)
    c = Canvas(n, n)
    g = glyphs.text(ch, px(150), px(150))
    edge = px(6)
    for k in range(12):
        ang = k * math.pi / 6
        blit(c, g, n / 2 + edge * math.cos(ang), n / 2 + edge * math.sin(ang), 1.0, EDGE)
    blit(c, g, n / 2, n / 2, 1.0, WHITE)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "minigames")
    os.makedirs(os.path.join(out, "letters"), exist_ok=True)
    card_face(os.path.join(out, "card_face.png"))
    card_matched(os.path.join(out, "card_matched.png"))
    block(os.path.join(out, "block.png"))
    target(os.path.join(out, "target.png"))
    work = tempfile.mkdtemp()
    try:
        glyphs = Glyphs(work)
        for code in range(ord("A"), ord("Z") + 1):
            letter(glyphs, chr(code), os.path.join(out, "letters", chr(code) + ".png"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
