#!/usr/bin/env python3
"""Paints the praise popup and the colour pencils of the tracing scene: the praise card
(a smiling sun peeking over a cream card with three gold stars and twinkles), its two
glows (a soft halo and a ring of rays), the sparkle burst beside the slide-in card, and
one sharpened pencil per colour of the pencil row.

Geometry is in the scene's reference pixels (1280x800), painted at SCALE times that so
the pictures stay crisp on large screens. The card's layout and the pencil colours must
match src/scenes/win_popup_template.h and src/scenes/pencil_row.cpp.

Python 3 standard library only; the painting kit is the one of gen_pictures.py.

    python3 tools/gen_win_pictures.py [OUT_DIR]      (default: content/pictures/win)
"""
import math
import os
import sys

from gen_pictures import (ROOT, WHITE, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_polygon, sd_round,
                          sd_segment, star_points)

SCALE = 1.5

FRAME = hexrgb("#7E57C2")
CARD = hexrgb("#FFFBF2")
SUN = hexrgb("#FFC107")
SUN_FACE = hexrgb("#FFD640")
FACE_LINE = hexrgb("#794123")
CHEEK = hexrgb("#FF8076")
GOLD = hexrgb("#FFCA28")
GOLD_EDGE = hexrgb("#F57F17")
HALO = hexrgb("#FFF3AA")
RAY = hexrgb("#FFD54F")
TWINKLES = [hexrgb("#4FC3F7"), hexrgb("#F06292"), hexrgb("#81C784"), hexrgb("#FFB74D")]

# The card picture's box in reference pixels (y up, centred on the popup): frame, card and the sun above it.
CARD_CENTRE_Y = -90
CARD_W, CARD_H = 720, 420
SUN_Y = CARD_CENTRE_Y + CARD_H / 2
SUN_R = 118
BOX_LEFT, BOX_TOP, BOX_W, BOX_H = -370, 236, 740, 548


class Ref:
    """Reference-pixel drawing onto a canvas: (x, y up) about an origin, scaled."""

    def __init__(self, canvas, left, top, scale):
        self.c, self.left, self.top, self.s = canvas, left, top, scale

    def px(self, x, y):
        return (x - self.left) * self.s, (self.top - y) * self.s

    def paint(self, sdf_ref, colour, bbox_ref, alpha=1.0, soft=1.0):
        """sdf_ref(x, y) in reference pixels; bbox_ref = (x0, y0, x1, y1) in reference pixels."""
        s = self.s
        x0, y0 = self.px(bbox_ref[0], bbox_ref[3])
        x1, y1 = self.px(bbox_ref[2], bbox_ref[1])

        def f(x, y):
            return sdf_ref(x / s + self.left, self.top - y / s) * s
        self.c.paint(f, colour, bbox=(x0 - 2, y0 - 2, x1 + 2, y1 + 2), alpha=alpha, soft=soft)


def around(cx, cy, r):
    return (cx - r, cy - r, cx + r, cy + r)


def box_sdf(cx, cy, w, h, r):
    return sd_box(cx, cy, w / 2, h / 2, r)


def arc_sdf(cx, cy, radius, thickness, start, sweep):
    """A ring piece from `start` degrees turning `sweep` counter-clockwise (y up), with round ends."""
    a0, a1 = math.radians(start), math.radians(start + sweep)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]

    def f(x, y):
        ang = math.atan2(y - cy, x - cx) % (2 * math.pi)
        if (ang - a0) % (2 * math.pi) <= a1 - a0:
            return abs(math.hypot(x - cx, y - cy) - radius) - thickness / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - thickness / 2
    return f


def star_sdf(cx, cy, r, degrees, inner=0.45):
    pts = star_points(0, 0, r, r * inner, rot=math.pi / 2)
    a = math.radians(degrees)
    turned = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in pts]
    return sd_round(sd_polygon(turned), 2)


def twinkle_sdf(cx, cy, r):
    return sd_polygon(star_points(cx, cy, r, r * 0.28, n=4, rot=math.pi / 2))


def twinkle(d, cx, cy, r, colour):
    d.paint(twinkle_sdf(cx, cy, r), colour, around(cx, cy, r))


def card(path):
    c = Canvas(int(BOX_W * SCALE), int(BOX_H * SCALE))
    d = Ref(c, BOX_LEFT, BOX_TOP, SCALE)
    cy = CARD_CENTRE_Y
    whole = (-CARD_W / 2 - 12, cy - CARD_H / 2 - 12, CARD_W / 2 + 12, cy + CARD_H / 2 + 12)
    d.paint(box_sdf(0, cy - 5, CARD_W + 20, CARD_H + 20, 54), (0, 0, 0), whole, alpha=0.18, soft=8)  # shadow
    d.paint(box_sdf(0, cy, CARD_W + 20, CARD_H + 20, 54), FRAME, whole)
    d.paint(box_sdf(0, cy, CARD_W, CARD_H, 44), lambda x, y: mix(CARD, hexrgb("#FFF1D6"), clamp01(y / c.h)), whole)

    for i, (x, y, r) in enumerate([(-300, cy + 120, 34), (300, cy + 120, 34), (-320, cy - 100, 24),
                                   (320, cy - 100, 24), (-175, cy + 150, 24), (175, cy + 150, 24)]):
        twinkle(d, x, y, r, TWINKLES[i % len(TWINKLES)])

    row = cy - 30
    for x, y, r, deg in [(-210, row + 10, 78, 12), (0, row - 20, 96, 0), (210, row + 10, 78, -12)]:
        reach = around(x, y, r + 16)
        d.paint(star_sdf(x, y - 4, r + 12, deg), GOLD_EDGE, reach, alpha=0.35, soft=4)  # its shadow
        d.paint(star_sdf(x, y, r + 12, deg), GOLD_EDGE, reach)
        d.paint(star_sdf(x, y, r, deg), lambda px, py: mix(hexrgb("#FFE082"), GOLD, clamp01(py / c.h * 2)), reach)
        d.paint(sd_circle(x - r * 0.18, y + r * 0.22, r * 0.12), WHITE, around(x - r * 0.18, y + r * 0.22, r * 0.13),
                alpha=0.85)

    sy = SUN_Y
    d.paint(sd_circle(0, sy - 4, SUN_R), (0, 0, 0), around(0, sy - 4, SUN_R + 8), alpha=0.15, soft=8)
    d.paint(sd_circle(0, sy, SUN_R), SUN, around(0, sy, SUN_R))
    d.paint(sd_circle(0, sy + 4, SUN_R * 0.86), lambda x, y: mix(hexrgb("#FFE57F"), SUN_FACE, clamp01(y / c.h * 3)),
            around(0, sy + 4, SUN_R))
    for side in (-1, 1):
        d.paint(sd_circle(side * 36, sy + 22, 14), FACE_LINE, around(side * 36, sy + 22, 15))
        d.paint(sd_circle(side * 36 + 5, sy + 28, 5), WHITE, around(side * 36 + 5, sy + 28, 6))
        d.paint(sd_circle(side * 66, sy - 16, 17), CHEEK, around(side * 66, sy - 16, 18), alpha=0.75, soft=3)
    d.paint(arc_sdf(0, sy - 4, 46, 12, 205, 130), FACE_LINE, around(0, sy - 4, 54))
    c.save(path)


def halo(path):
    """A soft warm glow: full in the middle, fading out towards the rim."""
    r_out = SUN_R * 1.8
    size = int(2 * r_out)
    c = Canvas(size, size)
    h = size / 2
    for y in range(size):
        for x in range(size):
            t = math.hypot(x + 0.5 - h, y + 0.5 - h) / r_out
            a = 1.0 if t < 0.45 else clamp01(1 - (t - 0.45) / 0.55) ** 1.6
            p = c.px[y * size + x]
            p[0], p[1], p[2], p[3] = HALO[0] * a, HALO[1] * a, HALO[2] * a, a
    c.save(path)


def rays(path):
    reach = SUN_R * 1.12 + SUN_R * 0.72 + 14
    size = int(2 * reach * SCALE)
    c = Canvas(size, size)
    d = Ref(c, -reach, reach, SCALE)
    for k in range(16):
        a = math.radians(22.5 * k)
        length = SUN_R * (0.5 if k % 2 else 0.72)
        r0 = SUN_R * 1.12 + 13
        r1 = SUN_R * 1.12 + length - 13
        x0, y0, x1, y1 = r0 * math.cos(a), r0 * math.sin(a), r1 * math.cos(a), r1 * math.sin(a)
        d.paint(sd_segment(x0, y0, x1, y1, 13), RAY, (min(x0, x1) - 14, min(y0, y1) - 14,
                                                      max(x0, x1) + 14, max(y0, y1) + 14))
    c.save(path)


def burst(path):
    """Three twinkles on the right of the slide-in card; the left one is this picture mirrored."""
    left, top, w, h = -60, 110, 120, 270
    c = Canvas(int(w * SCALE), int(h * SCALE))
    d = Ref(c, left, top, SCALE)
    twinkle(d, 0, 60, 44, TWINKLES[0])
    twinkle(d, 30, -40, 30, TWINKLES[1])
    twinkle(d, -20, -130, 22, TWINKLES[2])
    c.save(path)


# ---------------------------------------------------------------- pencils

PENCILS = ["#E53935", "#FB8C00", "#FDC814", "#7CB342", "#00897B", "#039BE5", "#3949AB", "#8E24AA", "#EC407A",
           "#795548"]
PENCIL_W, PENCIL_H = 76, 150
PENCIL_SCALE = 2.0
WOOD, WOOD_DARK = hexrgb("#FFD7A0"), hexrgb("#E0A96D")


def shade(c, k):
    return tuple(v * k for v in c)


def tint(c, k):
    return tuple(v + (1 - v) * k for v in c)


def pencil(path, colour):
    s = PENCIL_SCALE
    c = Canvas(int(PENCIL_W * s), int(PENCIL_H * s))
    d = Ref(c, -PENCIL_W / 2, PENCIL_H / 2, s)
    w = PENCIL_W - 12
    top, bottom = PENCIL_H / 2 - 2, -PENCIL_H / 2
    shoulder = top - 46
    lead = top - 18
    lead_half = w / 2 * (top - lead) / (top - shoulder)
    whole = (-PENCIL_W / 2, bottom, PENCIL_W / 2, top + 2)
    cone = sd_round(sd_polygon([(0, top - 2), (-w / 2 + 2, shoulder), (w / 2 - 2, shoulder)]), 2)
    d.paint(cone, lambda x, y: mix(WOOD, WOOD_DARK, clamp01((x / s - PENCIL_W / 2) / PENCIL_W + 0.5)), whole)
    d.paint(sd_round(sd_polygon([(0, top - 2), (-lead_half + 1, lead), (lead_half - 1, lead)]), 1.5), colour, whole)
    body_top = shoulder + 2
    d.paint(box_sdf(0, (body_top + bottom) / 2, w, body_top - bottom, 8), colour, whole)
    d.paint(box_sdf(-w / 4, (body_top + bottom) / 2 + 4, 10, body_top - bottom - 30, 5), tint(colour, 0.45), whole)
    d.paint(box_sdf(w / 4 + 2, (body_top + bottom) / 2, 6, body_top - bottom - 24, 3), shade(colour, 0.82), whole)
    d.paint(box_sdf(0, bottom + 9, w, 18, 9), shade(colour, 0.7), whole)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "win")
    os.makedirs(out, exist_ok=True)
    card(os.path.join(out, "card.png"))
    halo(os.path.join(out, "halo.png"))
    rays(os.path.join(out, "rays.png"))
    burst(os.path.join(out, "burst.png"))
    for i, colour in enumerate(PENCILS):
        pencil(os.path.join(out, "pencil_%d.png" % (i + 1)), hexrgb(colour))


if __name__ == "__main__":
    main()
