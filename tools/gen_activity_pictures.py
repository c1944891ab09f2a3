#!/usr/bin/env python3
"""Paints the main menu's game bubbles and sky decorations and the "coming soon" picture:
a round glossy bubble for each mini-game with a picture of the game in it (memory cards,
letter blocks, a puzzle piece, a star with a question mark, a word bubble), a drifting
cloud, a bird in two wing poses, and a smiling sun holding a toolbox.

Python 3 standard library only; the painting kit is the one of gen_pictures.py.

    python3 tools/gen_activity_pictures.py [OUT_DIR]      (default: content/pictures/activities)
"""
import math
import os
import sys

from gen_pictures import (ROOT, WHITE, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_ellipse,
                          sd_intersect, sd_polygon, sd_round, sd_segment, sd_subtract, sd_union, star_points)

BUBBLE = 192
INK = hexrgb("#4E342E")


def rotated(f, cx, cy, degrees):
    """f turned by `degrees` about (cx, cy)."""
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def g(x, y):
        dx, dy = x - cx, y - cy
        return f(cx + dx * ca + dy * sa, cy - dx * sa + dy * ca)
    return g


def bubble_base(c, hi, lo):
    """A glossy disc with a white rim and a soft shine, the same for every game."""
    h = BUBBLE / 2.0
    c.paint(sd_circle(h, h + 4, h - 6), hexrgb("#000000"), alpha=0.16, soft=6)
    c.paint(sd_circle(h, h, h - 6), WHITE)
    c.paint(sd_circle(h, h, h - 13), lambda x, y: mix(hi, lo, clamp01((x + y - 60) / 260)))
    c.paint(sd_ellipse(h - 28, 46, 34, 16), WHITE, alpha=0.35, soft=8)


def outlined(c, shape, colour, bbox=None, rim=None, width=4):
    c.paint(lambda x, y: shape(x, y) - width, rim or INK, bbox=bbox, alpha=0.85)
    c.paint(shape, colour, bbox=bbox)


def bubble_memory(path):
    c = Canvas(BUBBLE, BUBBLE)
    bubble_base(c, hexrgb("#CE93D8"), hexrgb("#8E24AA"))
    back = rotated(sd_box(74, 98, 28, 38, 9), 74, 98, -12)
    outlined(c, back, hexrgb("#42A5F5"))
    for dx, dy in ((-10, -14), (10, -14), (0, 2), (-10, 18), (10, 18)):
        c.paint(rotated(sd_circle(74 + dx, 98 + dy, 4.5), 74, 98, -12), WHITE, alpha=0.9)
    front = rotated(sd_box(120, 96, 28, 38, 9), 120, 96, 10)
    outlined(c, front, WHITE)
    c.paint(rotated(sd_polygon(star_points(120, 98, 20, 9)), 120, 96, 10), hexrgb("#FFC107"))
    c.save(path)


def bubble_blocks(path):
    c = Canvas(BUBBLE, BUBBLE)
    bubble_base(c, hexrgb("#FFCC80"), hexrgb("#EF6C00"))
    blocks = [(70, 126, "#EF5350"), (122, 126, "#66BB6A"), (96, 76, "#42A5F5")]
    for cx, cy, colour in blocks:
        cube = sd_box(cx, cy, 24, 24, 5)
        outlined(c, cube, hexrgb(colour))
        c.paint(lambda x, y, cx=cx, cy=cy: abs(sd_box(cx, cy, 15, 15, 3)(x, y)) - 2.2, WHITE, alpha=0.8)
    c.save(path)


def bubble_puzzle(path):
    c = Canvas(BUBBLE, BUBBLE)
    bubble_base(c, hexrgb("#A5D6A7"), hexrgb("#2E7D32"))
    body = sd_box(90, 104, 32, 32, 6)
    piece = sd_subtract(sd_union(body, sd_circle(90, 66, 14), sd_circle(128, 104, 14)), sd_circle(58, 104, 12))
    outlined(c, piece, hexrgb("#FFEB3B"))
    c.paint(sd_ellipse(80, 90, 10, 6), WHITE, alpha=0.5, soft=3)
    c.save(path)


def bubble_trivia(path):
    c = Canvas(BUBBLE, BUBBLE)
    bubble_base(c, hexrgb("#90CAF9"), hexrgb("#1565C0"))
    star = sd_round(sd_polygon(star_points(96, 100, 62, 28)), 3)
    outlined(c, star, hexrgb("#FFD54F"))
    mark = hexrgb("#E65100")
    hook = sd_intersect(lambda x, y: abs(math.hypot(x - 96, y - 86) - 13) - 4.5,
                        lambda x, y: -(y - 86) if x < 96 else -1.0)
    hook = sd_union(hook, sd_intersect(lambda x, y: abs(math.hypot(x - 96, y - 86) - 13) - 4.5,
                                       lambda x, y: (x - 96) * -1 if y >= 86 else -1.0))
    c.paint(sd_intersect(hook, lambda x, y: -1.0 if not (x < 96 and y > 86) else 1.0), mark)
    c.paint(sd_segment(96, 99, 96, 108, 4.5), mark)
    c.paint(sd_circle(96, 120, 5), mark)
    c.save(path)


def bubble_wordplay(path):
    c = Canvas(BUBBLE, BUBBLE)
    bubble_base(c, hexrgb("#F48FB1"), hexrgb("#C2185B"))
    speech = sd_union(sd_box(96, 88, 50, 34, 16), sd_round(sd_polygon([(70, 112), (92, 112), (64, 140)]), 2))
    outlined(c, speech, WHITE)
    for i, colour in enumerate(("#EF5350", "#43A047", "#1E88E5")):
        c.paint(sd_circle(72 + 24 * i, 88, 8), hexrgb(colour))
    c.save(path)


def cloud(path, w=256, h=150):
    c = Canvas(w, h)
    puffs = [(-70, 18, 38), (-28, -16, 52), (26, -22, 46), (70, 10, 36), (0, 20, 40)]
    cx, cy = w / 2.0, h / 2.0 + 8
    body = sd_union(*[sd_circle(cx + dx, cy + dy, r) for dx, dy, r in puffs], sd_box(cx, cy + 28, 100, 20, 20))
    c.paint(lambda x, y: body(x, y - 6), hexrgb("#B3D9F2"), alpha=0.8, soft=3)
    c.paint(body, lambda x, y: mix(WHITE, hexrgb("#EAF4FB"), clamp01((y - 40) / 90)), soft=1.5)
    c.save(path)


def bird(path, wing_up):
    """A round little bird looking left; its wing raised or lowered."""
    c = Canvas(128, 96)
    body_c, belly_c, wing_c = hexrgb("#FF7043"), hexrgb("#FFCCBC"), hexrgb("#D84315")
    c.paint(sd_polygon([(100, 50), (124, 38), (120, 62)]), wing_c)  # tail
    c.paint(sd_ellipse(68, 54, 36, 26), body_c)
    c.paint(sd_ellipse(60, 64, 22, 12), belly_c)
    c.paint(sd_circle(40, 40, 18), body_c)
    c.paint(sd_round(sd_polygon([(24, 38), (10, 44), (24, 48)]), 1.5), hexrgb("#FFB300"))
    c.paint(sd_circle(36, 36, 4.5), INK)
    c.paint(sd_circle(35, 35, 1.6), WHITE)
    if wing_up:
        wing = sd_round(sd_polygon([(60, 44), (96, 6), (88, 44)]), 4)
    else:
        wing = sd_round(sd_polygon([(60, 52), (94, 88), (88, 52)]), 4)
    c.paint(wing, wing_c)
    c.save(path)


def coming_soon(path, size=512):
    """A smiling sun in a hard hat holding a toolbox: the game is being built."""
    c = Canvas(size, size)
    cx, cy = 256.0, 200.0
    ray_c = hexrgb("#FFB300")
    for i in range(12):
        a = i * math.pi / 6 + math.pi / 12
        ax, ay = cx + 122 * math.cos(a), cy + 122 * math.sin(a)
        bx, by = cx + 176 * math.cos(a), cy + 176 * math.sin(a)
        c.paint(sd_segment(ax, ay, bx, by, 14), ray_c,
                bbox=(min(ax, bx) - 16, min(ay, by) - 16, max(ax, bx) + 16, max(ay, by) + 16))
    c.paint(sd_circle(cx, cy, 110), hexrgb("#FFA000"), bbox=(cx - 114, cy - 114, cx + 114, cy + 114))
    c.paint(sd_circle(cx, cy, 104), lambda x, y: mix(hexrgb("#FFF176"), hexrgb("#FFCA28"), clamp01((y - 100) / 200)),
            bbox=(cx - 106, cy - 106, cx + 106, cy + 106))
    # Hard hat.
    hat = sd_intersect(sd_circle(cx, cy - 50, 78), lambda x, y: y - (cy - 52))
    brim = sd_box(cx, cy - 52, 100, 10, 8)
    outlined(c, sd_union(hat, brim), hexrgb("#FFEB3B"), rim=hexrgb("#F57F17"), width=4)
    c.paint(sd_box(cx, cy - 96, 12, 32, 6), hexrgb("#FDD835"))
    for ex in (cx - 36, cx + 36):
        c.paint(sd_ellipse(ex, cy - 10, 11, 16), INK, bbox=(ex - 14, cy - 30, ex + 14, cy + 10))
        c.paint(sd_circle(ex + 3, cy - 16, 4), WHITE, bbox=(ex - 4, cy - 24, ex + 10, cy - 8))
    for ex in (cx - 62, cx + 62):
        c.paint(sd_circle(ex, cy + 26, 16), hexrgb("#FF8A65"), bbox=(ex - 30, cy - 4, ex + 30, cy + 56),
                alpha=0.55, soft=6)
    smile = sd_intersect(lambda x, y: abs(math.hypot(x - cx, y - (cy + 12)) - 44) - 6, lambda x, y: cy + 26 - y)
    c.paint(smile, INK, bbox=(cx - 60, cy + 20, cx + 60, cy + 70))
    # Toolbox in front, a spanner on top.
    bx, by = 256.0, 400.0
    handle = sd_subtract(sd_box(bx, by - 62, 44, 24, 12), sd_box(bx, by - 56, 30, 16, 8))
    outlined(c, handle, hexrgb("#90A4AE"), rim=hexrgb("#455A64"))
    box = sd_box(bx, by, 120, 58, 14)
    outlined(c, box, lambda x, y: mix(hexrgb("#EF5350"), hexrgb("#C62828"), clamp01((y - by + 58) / 116)),
             rim=hexrgb("#8E0000"))
    c.paint(sd_box(bx, by - 14, 120, 6, 2), hexrgb("#8E0000"), alpha=0.6)
    c.paint(sd_box(bx, by - 4, 18, 12, 4), hexrgb("#FFD54F"))
    spanner = sd_union(sd_segment(150, 330, 214, 300, 9), sd_subtract(sd_circle(142, 334, 18), sd_circle(134, 326, 9)))
    outlined(c, spanner, hexrgb("#CFD8DC"), rim=hexrgb("#455A64"), width=3)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "activities")
    bubble_memory(os.path.join(out, "bubble_memory.png"))
    bubble_blocks(os.path.join(out, "bubble_blocks.png"))
    bubble_puzzle(os.path.join(out, "bubble_puzzle.png"))
    bubble_trivia(os.path.join(out, "bubble_trivia.png"))
    bubble_wordplay(os.path.join(out, "bubble_wordplay.png"))
    cloud(os.path.join(out, "cloud.png"))
    bird(os.path.join(out, "bird_up.png"), True)
    bird(os.path.join(out, "bird_down.png"), False)
    coming_soon(os.path.join(out, "coming_soon.png"))


if __name__ == "__main__":
    main()
