#!/usr/bin/env python3
"""Paints the first-run tutorial: three pages a child understands without reading (tap a
letter; follow the numbered strokes from the badge; hear and see the word) and the round
next, previous and close buttons.

Python 3 standard library only; the painting kit is the one of gen_pictures.py.

    python3 tools/gen_tutorial_pictures.py [OUT_DIR]      (default: content/pictures/tutorial)
"""
import math
import os
import sys

from gen_pictures import (ROOT, WHITE, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_ellipse,
                          sd_intersect, sd_polygon, sd_round, sd_segment, sd_subtract, sd_union, star_points)

W, H = 960, 600
INK = hexrgb("#5D4037")
SKIN, SKIN_RIM = hexrgb("#FFCA28"), hexrgb("#E09B00")
SLEEVE, SLEEVE_RIM = hexrgb("#42A5F5"), hexrgb("#1E78C8")
TRACK, TRACK_RIM = hexrgb("#FFFFFF"), hexrgb("#C9D6E3")
FILL = hexrgb("#2F7DE1")
BADGE, BADGE_RIM = hexrgb("#FF8A3D"), hexrgb("#D9601A")


def box_of(points, pad):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


def outlined(c, sdf, colour, rim, width, bbox):
    c.paint(lambda x, y: sdf(x, y) - width, rim, bbox=bbox)
    c.paint(sdf, colour, bbox=bbox)


def page_card(c, top, low):
    card = sd_box(W / 2, H / 2, W / 2 - 6, H / 2 - 6, 48)
    c.paint(lambda x, y: card(x, y - 6), hexrgb("#000000"), alpha=0.12, soft=8)
    c.paint(card, lambda x, y: mix(top, low, clamp01(y / H)))
    return card


def polyline(points, r):
    return sd_union(*[sd_segment(ax, ay, bx, by, r) for (ax, ay), (bx, by) in zip(points, points[1:])])


def arc(cx, cy, rad, a0, a1, r):
    """A round-capped arc from angle a0 to a1 (degrees, clockwise on screen since y runs down)."""
    lo, hi = min(a0, a1), max(a0, a1)
    ends = [(cx + rad * math.cos(math.radians(a)), cy + rad * math.sin(math.radians(a))) for a in (a0, a1)]

    def f(x, y):
        ang = math.degrees(math.atan2(y - cy, x - cx))
        for k in (-360, 0, 360):
            if lo <= ang + k <= hi:
                return abs(math.hypot(x - cx, y - cy) - rad) - r
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r
    return f


# Letters and digits as strokes in a box of side 1 centred on the origin (y down).
GLYPHS = {
    "A": [[(-0.42, 0.5), (0, -0.5), (0.42, 0.5)], [(-0.24, 0.12), (0.24, 0.12)]],
    "L": [[(-0.3, -0.5), (-0.3, 0.5), (0.34, 0.5)]],
    "T": [[(-0.4, -0.5), (0.4, -0.5)], [(0, -0.5), (0, 0.5)]],
    "E": [[(0.34, -0.5), (-0.3, -0.5), (-0.3, 0.5), (0.34, 0.5)], [(-0.3, 0), (0.24, 0)]],
    "H": [[(-0.34, -0.5), (-0.34, 0.5)], [(0.34, -0.5), (0.34, 0.5)], [(-0.34, 0), (0.34, 0)]],
    "1": [[(-0.18, -0.3), (0.06, -0.5), (0.06, 0.5)]],
    "2": [[(-0.32, 0.5), (0.34, 0.5)]],
    "3": [],
}
ARCS = {"C": [(0, 0, 0.5, 40, 320)], "O": [(0, 0, 0.5, -180, 180)],
        "2": [(0, -0.18, 0.32, 180, 390)], "3": [(0, -0.25, 0.25, -150, 90), (0, 0.25, 0.25, -90, 150)]}
EXTRA = {"2": [[(0.27, 0.0), (-0.32, 0.5)]]}


def glyph(ch, cx, cy, size, r):
    parts = []
    for line in GLYPHS.get(ch, []) + EXTRA.get(ch, []):
        parts.append(polyline([(cx + px * size, cy + py * size) for px, py in line], r))
    for ax, ay, rad, a0, a1 in ARCS.get(ch, []):
        parts.append(arc(cx + ax * size, cy + ay * size, rad * size, a0, a1, r))
    return sd_union(*parts)


def hand(c, tx, ty, s=1.0, sleeve=True):
    """A friendly cartoon hand pointing up, its fingertip at (tx, ty)."""
    finger = sd_segment(tx, ty + 16 * s, tx, ty + 84 * s, 16 * s)
    palm = sd_box(tx + 22 * s, ty + 124 * s, 40 * s, 38 * s, 20 * s)
    knuckles = sd_union(sd_circle(tx + 30 * s, ty + 92 * s, 14 * s), sd_circle(tx + 52 * s, ty + 98 * s, 13 * s))
    thumb = sd_segment(tx - 14 * s, ty + 126 * s, tx - 34 * s, ty + 100 * s, 13 * s)
    body = sd_union(finger, palm, knuckles, thumb)
    bbox = (tx - 60 * s, ty - 6 * s, tx + 80 * s, ty + 220 * s)
    c.paint(lambda x, y: body(x + 5 * s, y - 7 * s), hexrgb("#000000"), bbox=bbox, alpha=0.15, soft=5 * s)
    if sleeve:
        cuff = sd_box(tx + 22 * s, ty + 186 * s, 44 * s, 22 * s, 10 * s)
        outlined(c, cuff, SLEEVE, SLEEVE_RIM, 4 * s, bbox)
    outlined(c, body, SKIN, SKIN_RIM, 4 * s, bbox)
    # The fold lines between the curled fingers, and a nail.
    for (ax, ay, bx, by) in ((tx + 16 * s, ty + 92 * s, tx + 16 * s, ty + 104 * s),
                             (tx + 42 * s, ty + 96 * s, tx + 42 * s, ty + 108 * s)):
        c.paint(sd_segment(ax, ay, bx, by, 2.2 * s), SKIN_RIM, bbox=bbox)
    c.paint(sd_box(tx, ty + 22 * s, 7 * s, 8 * s, 5 * s), hexrgb("#FFE082"), bbox=bbox)


def ripple(c, x, y, radii, colour=WHITE):
    for i, rad in enumerate(radii):
        ring = lambda px, py, rad=rad: abs(math.hypot(px - x, py - y) - rad) - 4
        c.paint(ring, colour, bbox=(x - rad - 6, y - rad - 6, x + rad + 6, y + rad + 6), alpha=0.9 - 0.25 * i)


def star(c, x, y, rad, colour):
    body = sd_round(sd_polygon(star_points(x, y, rad, rad * 0.45)), rad * 0.12)
    bbox = (x - rad - 6, y - rad - 6, x + rad + 6, y + rad + 6)
    outlined(c, body, colour, mix(colour, (0.6, 0.35, 0.0), 0.35), 2.5, bbox)


def badge(c, x, y, digit, rad=30):
    bbox = (x - rad - 8, y - rad - 8, x + rad + 8, y + rad + 8)
    c.paint(sd_circle(x, y + 3, rad), hexrgb("#000000"), bbox=bbox, alpha=0.15, soft=4)
    outlined(c, sd_circle(x, y, rad - 3), BADGE, BADGE_RIM, 3, bbox)
    c.paint(glyph(digit, x, y, rad * 1.05, rad * 0.13), WHITE, bbox=bbox)


# ---------------------------------------------------------------- pages

def tap_letter(path):
    """A table of letter cells; a hand taps the A, which lights up."""
    c = Canvas(W, H)
    page_card(c, hexrgb("#BFE6FF"), hexrgb("#EAF7FF"))
    colours = ["#FFA726", "#66BB6A", "#42A5F5", "#AB47BC", "#EF5350", "#26C6DA"]
    letters = ["C", "E", "H", "L", "A", "T"]
    tile = 150
    x0, y0, gap = 230, 130, 250
    for i, (ch, col) in enumerate(zip(letters, colours)):
        cx, cy = x0 + (i % 3) * gap, y0 + (i // 3) * 210
        grow = 1.14 if ch == "A" else 1.0
        half = tile / 2 * grow
        bbox = (cx - half - 12, cy - half - 12, cx + half + 16, cy + half + 18)
        if ch == "A":
            c.paint(sd_box(cx, cy, half + 8, half + 8, 38), hexrgb("#FFF59D"), bbox=bbox, alpha=0.9, soft=10)
        cell = sd_box(cx, cy, half, half, 30 * grow)
        c.paint(lambda x, y: cell(x, y - 7), hexrgb("#000000"), bbox=bbox, alpha=0.15, soft=5)
        outlined(c, cell, hexrgb(col), mix(hexrgb(col), (0, 0, 0), 0.25), 4, bbox)
        c.paint(sd_box(cx, cy - half * 0.55, half * 0.8, half * 0.22, 14), WHITE, bbox=bbox, alpha=0.18, soft=6)
        c.paint(glyph(ch, cx, cy, tile * 0.52 * grow, 10 * grow), WHITE, bbox=bbox)
    ax, ay = x0 + gap + 12, y0 + 210 + 30
    ripple(c, ax, ay, (30, 52))
    hand(c, ax, ay, 1.0)
    c.save(path)


def follow_strokes(path):
    """A big A as the game shows it: its first stroke half filled from the badge, an arrow on."""
    c = Canvas(W, H)
    page_card(c, hexrgb("#D7F5D0"), hexrgb("#F1FCEE"))
    cx, cy, size = 480, 300, 420
    strokes = [[(cx, cy - size / 2), (cx - size * 0.42, cy + size / 2)],
               [(cx, cy - size / 2), (cx + size * 0.42, cy + size / 2)],
               [(cx - size * 0.24, cy + size * 0.12), (cx + size * 0.24, cy + size * 0.12)]]
    bbox = (cx - size * 0.5 - 40, cy - size * 0.5 - 40, cx + size * 0.5 + 40, cy + size * 0.5 + 40)
    track = sd_union(*[polyline(s, 34) for s in strokes])
    c.paint(lambda x, y: track(x, y - 6), hexrgb("#000000"), bbox=bbox, alpha=0.12, soft=6)
    outlined(c, track, TRACK, TRACK_RIM, 4, bbox)
    # A dotted centre line on the strokes still to do.
    for s in strokes[1:]:
        (ax, ay), (bx, by) = s
        n = int(math.hypot(bx - ax, by - ay) / 34)
        for k in range(1, n):
            px, py = ax + (bx - ax) * k / n, ay + (by - ay) * k / n
            c.paint(sd_circle(px, py, 5), TRACK_RIM, bbox=(px - 7, py - 7, px + 7, py + 7))
    (ax, ay), (bx, by) = strokes[0]
    fx, fy = ax + (bx - ax) * 0.55, ay + (by - ay) * 0.55
    c.paint(sd_segment(ax, ay, fx, fy, 30), FILL, bbox=bbox)
    c.paint(sd_segment(ax + 8, ay + 6, fx + 8, fy, 8), WHITE, bbox=bbox, alpha=0.25, soft=4)
    # The way on: an arrow ahead of the fill, along the stroke.
    ux, uy = (bx - ax), (by - ay)
    ln = math.hypot(ux, uy)
    ux, uy = ux / ln, uy / ln
    nx, ny = -uy, ux
    # Beside the part already filled, on the open side of the letter.
    sx, sy = ax + (bx - ax) * 0.2 + nx * 75, ay + (by - ay) * 0.2 + ny * 75
    ex, ey = sx + ux * 120, sy + uy * 120
    arrow = sd_union(sd_segment(sx, sy, ex, ey, 8),
                     sd_round(sd_polygon([(ex + ux * 26, ey + uy * 26), (ex + nx * 22, ey + ny * 22),
                                          (ex - nx * 22, ey - ny * 22)]), 3))
    outlined(c, arrow, hexrgb("#FF7043"), hexrgb("#FFFFFF"), 4, box_of([(sx, sy), (ex, ey)], 50))
    badge(c, ax - 62, ay + 4, "1")
    badge(c, ax + 62, ay + 4, "2")
    badge(c, strokes[2][0][0] - 64, strokes[2][0][1], "3")
    hand(c, fx, fy, 1.0)
    c.save(path)


def apple(c, x, y, s):
    body = sd_union(sd_circle(x - 34 * s, y, 62 * s), sd_circle(x + 34 * s, y, 62 * s),
                    sd_ellipse(x, y + 24 * s, 80 * s, 66 * s))
    bbox = (x - 110 * s, y - 120 * s, x + 110 * s, y + 100 * s)
    c.paint(lambda px, py: body(px, py - 8 * s), hexrgb("#000000"), bbox=bbox, alpha=0.15, soft=6)
    outlined(c, body, hexrgb("#E53935"), hexrgb("#A31515"), 4, bbox)
    c.paint(sd_ellipse(x - 48 * s, y - 22 * s, 16 * s, 26 * s), WHITE, bbox=bbox, alpha=0.45, soft=4)
    c.paint(sd_segment(x, y - 52 * s, x + 8 * s, y - 96 * s, 7 * s), hexrgb("#6D4C41"), bbox=bbox)
    leaf = sd_ellipse(x + 40 * s, y - 88 * s, 32 * s, 15 * s)
    outlined(c, leaf, hexrgb("#66BB6A"), hexrgb("#2E7D32"), 3, bbox)


def speaker(c, x, y):
    body = sd_union(sd_box(x - 20, y, 18, 22, 5), sd_round(sd_polygon([(x - 8, y - 10), (x + 26, y - 44),
                                                                        (x + 26, y + 44), (x - 8, y + 10)]), 5))
    bbox = (x - 50, y - 80, x + 150, y + 80)
    outlined(c, body, hexrgb("#7E57C2"), hexrgb("#4A2C8F"), 4, bbox)
    for i, rad in enumerate((46, 74, 102)):
        wave = arc(x + 20, y, rad, -40, 40, 7)
        c.paint(wave, hexrgb("#7E57C2"), bbox=bbox, alpha=1.0 - 0.2 * i)


def hear_word(path):
    """The traced A, the sound of its word, and the word's picture."""
    c = Canvas(W, H)
    page_card(c, hexrgb("#FFE7C2"), hexrgb("#FFF7EA"))
    # The finished letter, filled in.
    lx, ly, size = 200, 330, 260
    strokes = [[(lx, ly - size / 2), (lx - size * 0.42, ly + size / 2)],
               [(lx, ly - size / 2), (lx + size * 0.42, ly + size / 2)],
               [(lx - size * 0.24, ly + size * 0.12), (lx + size * 0.24, ly + size * 0.12)]]
    bbox = (lx - size * 0.5 - 30, ly - size * 0.5 - 30, lx + size * 0.5 + 30, ly + size * 0.5 + 30)
    letter = sd_union(*[polyline(s, 24) for s in strokes])
    c.paint(lambda x, y: letter(x, y - 6), hexrgb("#000000"), bbox=bbox, alpha=0.12, soft=6)
    outlined(c, letter, FILL, hexrgb("#1A56A8"), 4, bbox)
    # Arrow from the letter to the picture.
    arrow = sd_union(sd_segment(370, 340, 500, 340, 10),
                     sd_round(sd_polygon([(540, 340), (500, 310), (500, 370)]), 4))
    c.paint(arrow, hexrgb("#FFB74D"), bbox=(350, 290, 560, 390))
    apple(c, 720, 350, 1.35)
    speaker(c, 420, 140)
    for x, y, r, col in ((600, 110, 26, "#FFD54F"), (860, 170, 20, "#FFD54F"), (880, 470, 16, "#4FC3F7"),
                         (560, 500, 14, "#F06292"), (90, 110, 18, "#81C784")):
        star(c, x, y, r, hexrgb(col))
    for x, y, col in ((650, 200, "#4FC3F7"), (820, 90, "#F06292"), (520, 560, "#81C784"), (300, 520, "#FFB74D")):
        c.paint(sd_box(x, y, 10, 5, 3), hexrgb(col), bbox=(x - 14, y - 9, x + 14, y + 9))
    c.save(path)


# ---------------------------------------------------------------- buttons

FACE = 160


def disc(c, hi, lo, rim):
    h = FACE / 2.0
    c.paint(sd_circle(h, h + 4, h - 6), hexrgb("#000000"), alpha=0.18, soft=6)
    c.paint(sd_circle(h, h, h - 6), rim)
    c.paint(sd_circle(h, h, h - 12), lambda x, y: mix(hi, lo, clamp01((y - 20) / 120)))
    c.paint(sd_ellipse(h - 14, 44, 40, 18), WHITE, alpha=0.25, soft=8)


def arrow_button(path, left):
    c = Canvas(FACE, FACE)
    disc(c, hexrgb("#81E07F"), hexrgb("#2E9E3A"), hexrgb("#1F7A2B"))
    head = sd_round(sd_polygon([(122, 80), (80, 42), (80, 118)]), 5)
    shaft = sd_box(64, 80, 28, 13, 6)
    shape = sd_union(head, shaft)
    if left:
        shape = (lambda f: lambda x, y: f(FACE - x, y))(shape)
    c.paint(lambda x, y: shape(x, y - 3), hexrgb("#1F7A2B"), alpha=0.5, soft=2)
    c.paint(shape, WHITE)
    c.save(path)


def close_button(path):
    c = Canvas(FACE, FACE)
    disc(c, hexrgb("#FF8A80"), hexrgb("#E53935"), hexrgb("#B71C1C"))
    cross = sd_union(sd_segment(52, 52, 108, 108, 12), sd_segment(108, 52, 52, 108, 12))
    c.paint(lambda x, y: cross(x, y - 3), hexrgb("#B71C1C"), alpha=0.5, soft=2)
    c.paint(cross, WHITE)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "tutorial")
    os.makedirs(out, exist_ok=True)
    only = set(sys.argv[2:])
    jobs = {"tap_letter": tap_letter, "follow_strokes": follow_strokes, "hear_word": hear_word,
            "next": lambda p: arrow_button(p, False), "previous": lambda p: arrow_button(p, True),
            "close": close_button}
    for name, painter in jobs.items():
        if not only or name in only:
            painter(os.path.join(out, name + ".png"))


if __name__ == "__main__":
    main()
