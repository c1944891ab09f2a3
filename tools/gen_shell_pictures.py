#!/usr/bin/env python3
"""Paints the scene changer's pictures: the navigation button's two faces (a house and
an arrow) and the loading pictures shown while the screen fades (a sun, a balloon, a
rainbow): bright, simple shapes a small child knows.

Python 3 standard library only; the painting kit is the one of gen_pictures.py.

    python3 tools/gen_shell_pictures.py [OUT_DIR]      (default: content/pictures)
"""
import math
import os
import sys

from gen_pictures import (ROOT, WHITE, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_ellipse,
                          sd_intersect, sd_polygon, sd_round, sd_segment, sd_subtract, sd_union)

# ---------------------------------------------------------------- navigation button faces

FACE = 160
BUTTON_HI, BUTTON_LO = hexrgb("#FFB347"), hexrgb("#F57C00")
BUTTON_RIM = hexrgb("#C85A00")


def button_disc(c):
    """An orange disc with a darker rim and a soft shine, the same under both faces."""
    h = FACE / 2.0
    c.paint(sd_circle(h, h + 3, h - 6), hexrgb("#000000"), alpha=0.18, soft=6)  # shadow
    c.paint(sd_circle(h, h, h - 6), BUTTON_RIM)
    c.paint(sd_circle(h, h, h - 11), lambda x, y: mix(BUTTON_HI, BUTTON_LO, clamp01((y - 20) / 120)))
    c.paint(sd_ellipse(h - 14, 44, 40, 18), WHITE, alpha=0.25, soft=8)


def nav_home(path):
    c = Canvas(FACE, FACE)
    button_disc(c)
    roof = sd_round(sd_polygon([(80, 36), (124, 78), (36, 78)]), 5)
    walls = sd_box(80, 96, 30, 26, 5)
    door = sd_box(80, 106, 9, 16, 4)
    house = sd_subtract(sd_union(roof, walls), door)
    c.paint(lambda x, y: house(x, y - 2), BUTTON_RIM, alpha=0.5, soft=2)
    c.paint(house, WHITE)
    c.save(path)


def nav_back(path):
    c = Canvas(FACE, FACE)
    button_disc(c)
    head = sd_round(sd_polygon([(38, 80), (80, 42), (80, 118)]), 5)
    shaft = sd_box(96, 80, 28, 13, 6)
    arrow = sd_union(head, shaft)
    c.paint(lambda x, y: arrow(x, y - 2), BUTTON_RIM, alpha=0.5, soft=2)
    c.paint(arrow, WHITE)
    c.save(path)


# ---------------------------------------------------------------- loading pictures

CARD = 512
SKY_TOP, SKY_LOW = hexrgb("#8FD3FF"), hexrgb("#DFF3FF")


def sky_card(c):
    """A rounded card of sky, so the picture sits on the black of the fade like a storybook page."""
    h = CARD / 2.0
    card = sd_box(h, h, h - 8, h - 8, 56)
    c.paint(card, lambda x, y: mix(SKY_TOP, SKY_LOW, clamp01((y - 40) / 430)))
    return card


def cloud(c, cx, cy, s, clip):
    puffs = [(-48, 8, 30), (-14, -14, 40), (26, -6, 34), (52, 12, 24), (0, 14, 30)]
    body = sd_union(*[sd_circle(cx + dx * s, cy + dy * s, r * s) for dx, dy, r in puffs],
                    sd_box(cx, cy + 22 * s, 66 * s, 14 * s, 14 * s))
    body = sd_intersect(body, clip)
    bbox = (cx - 100 * s, cy - 70 * s, cx + 100 * s, cy + 60 * s)
    c.paint(lambda x, y: body(x, y - 5 * s), hexrgb("#C5E4F6"), bbox=bbox, alpha=0.8, soft=3)
    c.paint(body, WHITE, bbox=bbox, soft=1.5)


def loading_sun(path):
    c = Canvas(CARD, CARD)
    card = sky_card(c)
    cloud(c, 110, 400, 1.0, card)
    cloud(c, 420, 120, 0.7, card)
    cx, cy = 256.0, 246.0
    ray_c = hexrgb("#FFB300")
    for i in range(12):
        a = i * math.pi / 6 + math.pi / 12
        ax, ay = cx + 118 * math.cos(a), cy + 118 * math.sin(a)
        bx, by = cx + 168 * math.cos(a), cy + 168 * math.sin(a)
        ray = sd_intersect(sd_segment(ax, ay, bx, by, 13), card)
        c.paint(ray, ray_c, bbox=(min(ax, bx) - 16, min(ay, by) - 16, max(ax, bx) + 16, max(ay, by) + 16))
    c.paint(sd_circle(cx, cy, 104), hexrgb("#FFA000"), bbox=(cx - 110, cy - 110, cx + 110, cy + 110))
    c.paint(sd_circle(cx, cy, 98), lambda x, y: mix(hexrgb("#FFF176"), hexrgb("#FFCA28"), clamp01((y - 150) / 190)),
            bbox=(cx - 100, cy - 100, cx + 100, cy + 100))
    eye = hexrgb("#5D4037")
    for ex in (cx - 34, cx + 34):
        c.paint(sd_ellipse(ex, cy - 22, 10, 15), eye, bbox=(ex - 14, cy - 40, ex + 14, cy - 4))
        c.paint(sd_circle(ex + 3, cy - 28, 3.5), WHITE, bbox=(ex - 4, cy - 36, ex + 10, cy - 20))
    for ex in (cx - 58, cx + 58):
        c.paint(sd_circle(ex, cy + 16, 15), hexrgb("#FF8A65"), bbox=(ex - 30, cy - 14, ex + 30, cy + 46),
                alpha=0.55, soft=6)
    smile = sd_intersect(lambda x, y: abs(math.hypot(x - cx, y - (cy + 4)) - 42) - 6, lambda x, y: cy + 18 - y)
    c.paint(smile, eye, bbox=(cx - 60, cy + 10, cx + 60, cy + 60))
    c.save(path)


def loading_balloon(path):
    c = Canvas(CARD, CARD)
    card = sky_card(c)
    cloud(c, 400, 390, 1.1, card)
    cloud(c, 120, 130, 0.75, card)

    def balloon(cx, cy, rx, ry, hi, lo, string_to):
        body = sd_ellipse(cx, cy, rx, ry)
        knot = sd_round(sd_polygon([(cx, cy + ry - 4), (cx + 11, cy + ry + 14), (cx - 11, cy + ry + 14)]), 2)
        sx, sy = cx, cy + ry + 14
        pts = [(sx + 10 * math.sin(t / 7.0 * math.pi * 2) * (1 - t / 14.0),
                sy + (string_to - sy) * t / 14.0) for t in range(15)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            seg = sd_intersect(sd_segment(ax, ay, bx, by, 2.2), card)
            c.paint(seg, hexrgb("#6D6D6D"), bbox=(min(ax, bx) - 4, min(ay, by) - 4, max(ax, bx) + 4, max(ay, by) + 4))
        bbox = (cx - rx - 4, cy - ry - 4, cx + rx + 4, cy + ry + 20)
        c.paint(knot, lo, bbox=bbox)
        c.paint(body, lambda x, y: mix(hi, lo, clamp01(((x - cx + rx * 0.4) / rx + (y - cy + ry * 0.4) / ry) * 0.55)),
                bbox=bbox)
        c.paint(sd_ellipse(cx - rx * 0.38, cy - ry * 0.42, rx * 0.16, ry * 0.24), WHITE, bbox=bbox, alpha=0.75, soft=3)

    balloon(340, 190, 62, 76, hexrgb("#64B5F6"), hexrgb("#1976D2"), 470)
    balloon(226, 214, 96, 116, hexrgb("#FF6B6B"), hexrgb("#D32F2F"), 490)
    c.save(path)


def loading_rainbow(path):
    c = Canvas(CARD, CARD)
    card = sky_card(c)
    cx, cy = 256.0, 350.0
    bands = ["#EF5350", "#FFA726", "#FFEE58", "#66BB6A", "#42A5F5", "#AB47BC"]
    width = 24.0
    outer = 210.0
    for i, col in enumerate(bands):
        r = outer - (i + 0.5) * width
        band = sd_intersect(lambda x, y, r=r: abs(math.hypot(x - cx, y - cy) - r) - width / 2 - 0.5,
                            lambda x, y: y - cy, card)
        c.paint(band, hexrgb(col), bbox=(cx - outer - 2, cy - outer - 2, cx + outer + 2, cy + 2))
    cloud(c, cx - 142, cy + 4, 1.25, card)
    cloud(c, cx + 142, cy + 4, 1.25, card)
    c.paint(sd_intersect(sd_circle(400, 96, 38), card), hexrgb("#FFD54F"), bbox=(350, 50, 450, 150))
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures")
    nav_home(os.path.join(out, "nav_home.png"))
    nav_back(os.path.join(out, "nav_back.png"))
    loading_sun(os.path.join(out, "loading", "sun.png"))
    loading_balloon(os.path.join(out, "loading", "balloon.png"))
    loading_rainbow(os.path.join(out, "loading", "rainbow.png"))


if __name__ == "__main__":
    main()
