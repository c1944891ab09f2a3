#!/usr/bin/env python3
"""Paints the colouring tool bar and the colouring screen's wallpapers.

Tool bar (content/pictures/colouring/): the tool faces (crayon, brush, paint bucket,
eraser, neon pen) at 160x160, the soft glow behind the chosen tool, the colour swatch
(a white blob the app tints) and its selection ring, and the two scroll arrows.

Wallpapers (content/pictures/wallpapers/wallpaper_1.png ... wallpaper_6.png): white
patterns on transparent ground, 640x400, tinted and stretched over the screen by the app.

Python 3 standard library only; the painting kit is the one of gen_pictures.py.

    python3 tools/gen_colouring_pictures.py [OUT_ROOT]      (default: content/pictures)
"""
import math
import os
import sys

from gen_pictures import (ROOT, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_polygon, sd_round,
                          sd_segment, sd_subtract, sd_union, star_points)

WHITE = (1.0, 1.0, 1.0)
OUTLINE = hexrgb("#4A3B6B")
ICON = 160


def turned(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def box_points(cx, cy, w, h):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


def outlined(c, sdf, colour, width=5.0, shadow=True):
    """A shape with a dark outline and a soft shadow below it, as every tool face has."""
    if shadow:
        c.paint(lambda x, y: sdf(x, y - 5), (0, 0, 0), alpha=0.18, soft=6)
    c.paint(lambda x, y: sdf(x, y) - width, OUTLINE)
    c.paint(sdf, colour)


def crayon(path):
    c = Canvas(ICON, ICON)
    ang = -45
    body = sd_round(sd_polygon(turned(box_points(80, 92, 40, 96), 80, 80, ang)), 4)
    tip = sd_round(sd_polygon(turned([(62, 44), (98, 44), (80, 10)], 80, 80, ang)), 3)
    outlined(c, sd_union(body, tip), hexrgb("#FB8C00"))
    c.paint(sd_polygon(turned([(68, 30), (92, 30), (80, 10)], 80, 80, ang)), hexrgb("#E65100"))
    for y0 in (66, 118):  # the paper wrapper's stripes
        c.paint(sd_polygon(turned(box_points(80, y0, 40, 10), 80, 80, ang)), hexrgb("#FFE0B2"))
    c.paint(sd_polygon(turned(box_points(70, 92, 6, 80), 80, 80, ang)), WHITE, alpha=0.35)
    c.save(path)


def brush(path):
    c = Canvas(ICON, ICON)
    ang = -45
    handle = sd_round(sd_polygon(turned(box_points(80, 112, 20, 76), 80, 80, ang)), 9)
    ferrule = sd_round(sd_polygon(turned(box_points(80, 66, 30, 22), 80, 80, ang)), 3)
    tip = sd_round(sd_polygon(turned([(64, 56), (96, 56), (88, 26), (80, 12), (72, 26)], 80, 80, ang)), 4)
    outlined(c, sd_union(handle, ferrule, tip), hexrgb("#8D6E63"))
    c.paint(handle, hexrgb("#1E88E5"))
    c.paint(ferrule, hexrgb("#CFD8DC"))
    c.paint(tip, hexrgb("#E53935"))
    c.paint(sd_polygon(turned(box_points(75, 112, 5, 60), 80, 80, ang)), WHITE, alpha=0.35)
    c.save(path)


def bucket(path):
    c = Canvas(ICON, ICON)
    pail = sd_round(sd_polygon([(38, 58), (112, 58), (104, 136), (46, 136)]), 6)
    handle = sd_subtract(sd_circle(75, 62, 42), sd_circle(75, 62, 34))
    handle_top = lambda x, y: max(handle(x, y), y - 60)  # noqa: E731  the upper half of a ring
    spill = sd_union(sd_circle(118, 70, 16), sd_segment(112, 62, 132, 110, 9), sd_circle(134, 126, 12))
    outlined(c, sd_union(pail, handle_top, spill), hexrgb("#90A4AE"))
    c.paint(handle_top, hexrgb("#78909C"))
    c.paint(pail, hexrgb("#B0BEC5"))
    c.paint(sd_round(sd_polygon([(38, 58), (112, 58), (111, 70), (39, 70)]), 3), hexrgb("#7B1FA2"))
    c.paint(spill, hexrgb("#AB47BC"))
    c.paint(sd_polygon([(50, 78), (58, 78), (62, 126), (55, 126)]), WHITE, alpha=0.45)
    c.save(path)


def eraser(path):
    c = Canvas(ICON, ICON)
    ang = -35
    block = sd_round(sd_polygon(turned(box_points(80, 80, 58, 110), 80, 80, ang)), 10)
    outlined(c, block, hexrgb("#F48FB1"))
    c.paint(sd_round(sd_polygon(turned(box_points(80, 110, 58, 50), 80, 80, ang)), 6), hexrgb("#42A5F5"))
    c.paint(sd_polygon(turned(box_points(66, 62, 8, 50), 80, 80, ang)), WHITE, alpha=0.45)
    c.save(path)


def neon(path):
    c = Canvas(ICON, ICON)
    for r, a in ((70, 0.18), (56, 0.25), (44, 0.35)):
        c.paint(sd_circle(80, 80, r), hexrgb("#18FFFF"), alpha=a, soft=18)
    star = sd_round(sd_polygon(star_points(80, 82, 56, 24)), 4)
    outlined(c, star, hexrgb("#F8FFFF"), shadow=False)
    c.paint(lambda x, y: star(x, y) + 10, hexrgb("#E040FB"), alpha=0.55, soft=8)
    c.save(path)


def tool_glow(path):
    c = Canvas(ICON, ICON)
    for r, a in ((76, 0.25), (66, 0.4), (56, 0.6)):
        c.paint(sd_circle(80, 80, r), WHITE, alpha=a, soft=14)
    c.save(path)


def swatch(path):
    """A paint blob, pure white so the app tints it; a lighter rim gives it body once tinted."""
    c = Canvas(128, 128)
    blob = sd_round(sd_polygon([(64 + 50 * math.cos(a) * (1 + 0.06 * math.sin(5 * a)),
                                 64 + 50 * math.sin(a) * (1 + 0.06 * math.sin(5 * a)))
                                for a in (i * math.pi / 24 for i in range(48))]), 2)
    c.paint(blob, WHITE)
    c.save(path)


def swatch_ring(path):
    c = Canvas(128, 128)
    c.paint(lambda x, y: abs(math.hypot(x - 64, y - 64) - 56) - 6, WHITE)
    c.save(path)


def arrow(path, up):
    w, h = 128, 112
    c = Canvas(w, h)
    pts = [(64, 18), (112, 84), (16, 84)] if up else [(64, 94), (112, 28), (16, 28)]
    tri = sd_round(sd_polygon(pts), 12)
    c.paint(lambda x, y: tri(x, y - 4), (0, 0, 0), alpha=0.18, soft=6)
    c.paint(lambda x, y: tri(x, y) - 6, WHITE)
    c.paint(tri, lambda x, y: mix(hexrgb("#9575CD"), hexrgb("#673AB7"), clamp01(y / h)))
    c.save(path)


# ---------------------------------------------------------------- wallpapers

WW, WH = 640, 400


def grid(step_x, step_y, stagger=True):
    """Centres on a staggered grid that reaches a little past the picture's edges."""
    out = []
    row = 0
    y = -step_y / 2
    while y < WH + step_y:
        x = (step_x / 2 if stagger and row % 2 else 0)
        while x < WW + step_x:
            out.append((x, y))
            x += step_x
        y += step_y
        row += 1
    return out


def stamp(c, sdf, reach, cx, cy, alpha=1.0):
    c.paint(sdf, WHITE, bbox=(cx - reach, cy - reach, cx + reach, cy + reach), alpha=alpha)


def wallpaper_dots(path):
    c = Canvas(WW, WH)
    for i, (x, y) in enumerate(grid(80, 70)):
        r = 14 if i % 3 else 9
        stamp(c, sd_circle(x, y, r), r + 2, x, y, alpha=0.9)
    c.save(path)


def wallpaper_stars(path):
    c = Canvas(WW, WH)
    for i, (x, y) in enumerate(grid(96, 84)):
        r = 22 if i % 2 else 14
        rot = -math.pi / 2 + (i % 5) * 0.3
        stamp(c, sd_round(sd_polygon(star_points(x, y, r, r * 0.45, rot=rot)), 2), r + 4, x, y, alpha=0.9)
    c.save(path)


def heart_sdf(cx, cy, s):
    lobes = sd_union(sd_circle(cx - s * 0.5, cy - s * 0.25, s * 0.55), sd_circle(cx + s * 0.5, cy - s * 0.25, s * 0.55))
    point = sd_polygon([(cx - s * 1.0, cy - s * 0.05), (cx + s * 1.0, cy - s * 0.05), (cx, cy + s * 1.05)])
    return sd_union(lobes, point)


def wallpaper_hearts(path):
    c = Canvas(WW, WH)
    for i, (x, y) in enumerate(grid(90, 80)):
        s = 18 if i % 2 else 12
        stamp(c, heart_sdf(x, y, s), s * 1.3 + 2, x, y, alpha=0.9)
    c.save(path)


def wallpaper_waves(path):
    c = Canvas(WW, WH)
    period, amp, gap = 160.0, 14.0, 56.0

    def waves(x, y):
        # Distance to the nearest wavy line, measured across (good enough for a gentle wave).
        v = y - amp * math.sin(2 * math.pi * x / period)
        k = round(v / gap)
        return abs(v - k * gap) - 7
    c.paint(waves, WHITE, alpha=0.85)
    c.save(path)


def flower_sdf(cx, cy, s):
    petals = sd_union(*[sd_circle(cx + s * 0.62 * math.cos(a), cy + s * 0.62 * math.sin(a), s * 0.42)
                        for a in (i * 2 * math.pi / 5 for i in range(5))])
    return sd_subtract(petals, sd_circle(cx, cy, s * 0.26))


def wallpaper_flowers(path):
    c = Canvas(WW, WH)
    for i, (x, y) in enumerate(grid(100, 88)):
        s = 26 if i % 2 else 18
        stamp(c, flower_sdf(x, y, s), s * 1.1 + 2, x, y, alpha=0.9)
    c.save(path)


def wallpaper_bubbles(path):
    c = Canvas(WW, WH)
    seed = 11
    for _ in range(70):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        x = seed % WW
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        y = seed % WH
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        r = 8 + seed % 22
        ring = (lambda cx, cy, rr: lambda px, py: abs(math.hypot(px - cx, py - cy) - rr) - 3)(x, y, r)
        stamp(c, ring, r + 5, x, y, alpha=0.9)
        stamp(c, sd_circle(x - r * 0.35, y - r * 0.35, max(2.0, r * 0.18)), r, x, y, alpha=0.9)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures")
    tools = os.path.join(out, "colouring")
    walls = os.path.join(out, "wallpapers")
    os.makedirs(tools, exist_ok=True)
    os.makedirs(walls, exist_ok=True)
    crayon(os.path.join(tools, "crayon.png"))
    brush(os.path.join(tools, "brush.png"))
    bucket(os.path.join(tools, "bucket.png"))
    eraser(os.path.join(tools, "eraser.png"))
    neon(os.path.join(tools, "neon.png"))
    tool_glow(os.path.join(tools, "tool_glow.png"))
    swatch(os.path.join(tools, "swatch.png"))
    swatch_ring(os.path.join(tools, "swatch_ring.png"))
    arrow(os.path.join(tools, "arrow_up.png"), True)
    arrow(os.path.join(tools, "arrow_down.png"), False)
    for i, paint in enumerate([wallpaper_dots, wallpaper_stars, wallpaper_hearts, wallpaper_waves,
                               wallpaper_flowers, wallpaper_bubbles], start=1):
        paint(os.path.join(walls, "wallpaper_%d.png" % i))


if __name__ == "__main__":
    main()
