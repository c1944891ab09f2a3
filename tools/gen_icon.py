#!/usr/bin/env python3
"""Paints the app icon: the letter A as the app shows it, one stroke filled, one half way, on the sky.

Same painter as gen_pictures.py (signed distances, standard library only), drawn at each size rather than
scaled, so the small icon stays crisp. Colours are the app's track, outline and stroke colours.

    python3 tools/gen_icon.py [OUT_DIR]      (default: packaging/icons; writes SIZExSIZE/abc-tracing.png)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_pictures import (ROOT, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_intersect, sd_polygon,  # noqa: E402
                          sd_segment, sd_union, smoothstep, star_points)

SIZES = (48, 128, 256)

SKY_TOP, SKY_LOW = hexrgb("#BFE3FA"), hexrgb("#EEF8FF")
HILL = hexrgb("#B5E0A4")
TRACK = tuple(v / 255 for v in (247, 249, 253))
OUTLINE = tuple(v / 255 for v in (160, 182, 212))
BLUE = tuple(v / 255 for v in (58, 134, 255))
ORANGE = tuple(v / 255 for v in (255, 128, 48))
STAR = hexrgb("#FFD43B")

# The letter in a unit box: apex, feet, crossbar; the track's half width and its outline.
APEX, LEFT_FOOT, RIGHT_FOOT = (0.5, 0.19), (0.25, 0.80), (0.75, 0.80)
BAR = ((0.355, 0.6), (0.645, 0.6))
HALF_WIDTH, RIM = 0.072, 0.022
SECOND_STROKE_DONE = 0.55


def icon(size, path):
    s = float(size)

    def at(p):
        return p[0] * s, p[1] * s

    c = Canvas(size, size)
    soft = max(1.0, s / 128)
    tile = sd_box(s / 2, s / 2, s * 0.47, s * 0.47, s * 0.2)
    c.paint(tile, lambda x, y: mix(SKY_TOP, SKY_LOW, smoothstep(0, s, y)), soft=soft)
    c.paint(sd_intersect(tile, lambda x, y: s * (0.86 - 0.03 * ((x / s - 0.3) ** 2)) - y), HILL, soft=soft)

    legs = [(APEX, LEFT_FOOT), (APEX, RIGHT_FOOT), BAR]

    def track(extra):
        return sd_union(*(sd_segment(*at(a), *at(b), (HALF_WIDTH + extra) * s) for a, b in legs))

    c.paint(track(RIM), OUTLINE, soft=soft)
    c.paint(track(0.0), TRACK, soft=soft)
    c.paint(sd_segment(*at(APEX), *at(LEFT_FOOT), HALF_WIDTH * s), BLUE, soft=soft)

    # The second stroke filled from the apex down to a flat front, as a fill grows under the finger.
    ax, ay = at(APEX)
    bx, by = at(RIGHT_FOOT)
    dx, dy = bx - ax, by - ay
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    front = SECOND_STROKE_DONE * length
    filled = sd_intersect(sd_segment(ax, ay, bx, by, HALF_WIDTH * s), lambda x, y: (x - ax) * ux + (y - ay) * uy - front)
    c.paint(filled, ORANGE, soft=soft)

    sx, sy = s * 0.8, s * 0.2
    c.paint(sd_polygon(star_points(sx, sy, s * 0.11, s * 0.05)), STAR, soft=soft)
    c.paint(sd_circle(sx, sy, s * 0.02), mix(STAR, (1.0, 1.0, 1.0), 0.6), alpha=clamp01(s / 64), soft=soft)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "packaging", "icons")
    for size in SIZES:
        icon(size, os.path.join(out, f"{size}x{size}", "abc-tracing.png"))


if __name__ == "__main__":
    main()
