#!/usr/bin/env python3
"""Paints the start screen's logo and the menus' pictures.

Same painter as gen_pictures.py (signed distances, standard library only). The logo is the app icon's letter A
(gen_icon.py) drawn large; the menu pictures are glyphs built from strokes and arcs, in the tracing track's
colours, so the menus look like the game they lead to. Nothing here is a word: the child cannot read yet.

    python3 tools/gen_logo.py [CONTENT_DIR]   (default: content; writes pictures/logo.png and pictures/menu/*.png)
"""
import math
import os
import sys
from multiprocessing import Pool

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_icon import icon  # noqa: E402
from gen_pictures import (ROOT, Canvas, hexrgb, mix, sd_box, sd_circle, sd_polygon, sd_segment,  # noqa: E402
                          sd_subtract, sd_union, smoothstep, star_points)

WHITE = (1.0, 1.0, 1.0)
INK = hexrgb("#4A3F8C")
PAPER = hexrgb("#FFFDF6")
PAPER_EDGE = hexrgb("#D9CFB8")
TRACK = hexrgb("#F7F9FD")
OUTLINE = hexrgb("#A0B6D4")
COLOURS = {
    "red": hexrgb("#FF5A5F"), "orange": hexrgb("#FF8A30"), "yellow": hexrgb("#FFD43B"), "green": hexrgb("#4CC76B"),
    "blue": hexrgb("#3A86FF"), "purple": hexrgb("#8E5CF7"), "pink": hexrgb("#FF6FB5"), "teal": hexrgb("#22B8CF"),
}


def sd_arc(cx, cy, r, w, a0, a1):
    """A ring of radius r and half width w from angle a0 to a1 (degrees, screen coordinates: y down, so -90 is the
    top), rounded at both ends."""
    a0r, a1r = math.radians(a0), math.radians(a1)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0r, a1r)]

    def f(x, y):
        ang = math.atan2(y - cy, x - cx)
        while ang < a0r:
            ang += 2 * math.pi
        if ang <= a1r:
            return abs(math.hypot(x - cx, y - cy) - r) - w
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w
    return f


# Glyphs in a unit box: lists of (kind, args) strokes, kind "seg" (ax, ay, bx, by) or "arc" (cx, cy, r, a0, a1) or
# "dot" (cx, cy, r).
GLYPHS = {
    "A": [("seg", (0.5, 0.1, 0.2, 0.9)), ("seg", (0.5, 0.1, 0.8, 0.9)), ("seg", (0.33, 0.6, 0.67, 0.6))],
    "B": [("seg", (0.28, 0.1, 0.28, 0.9)), ("seg", (0.28, 0.1, 0.5, 0.1)), ("arc", (0.5, 0.28, 0.18, -90, 90)),
          ("seg", (0.28, 0.46, 0.52, 0.46)), ("arc", (0.52, 0.68, 0.22, -90, 90)), ("seg", (0.28, 0.9, 0.52, 0.9))],
    "a": [("arc", (0.45, 0.66, 0.22, -180, 180)), ("seg", (0.67, 0.42, 0.67, 0.9))],
    "b": [("seg", (0.3, 0.1, 0.3, 0.9)), ("arc", (0.52, 0.66, 0.22, -180, 180))],
    "c": [("arc", (0.52, 0.66, 0.23, 40, 320))],
    "1": [("seg", (0.34, 0.26, 0.54, 0.1)), ("seg", (0.54, 0.1, 0.54, 0.9))],
    "2": [("arc", (0.5, 0.32, 0.21, -180, 30)), ("seg", (0.68, 0.43, 0.28, 0.9)), ("seg", (0.28, 0.9, 0.74, 0.9))],
    "3": [("arc", (0.5, 0.3, 0.19, -165, 90)), ("arc", (0.5, 0.69, 0.21, -90, 165))],
}


def glyph_sdf(name, x0, y0, size, half_width):
    parts = []
    for kind, a in GLYPHS[name]:
        if kind == "seg":
            parts.append(sd_segment(x0 + a[0] * size, y0 + a[1] * size, x0 + a[2] * size, y0 + a[3] * size,
                                    half_width))
        elif kind == "arc":
            parts.append(sd_arc(x0 + a[0] * size, y0 + a[1] * size, a[2] * size, half_width, a[3], a[4]))
        else:
            parts.append(sd_circle(x0 + a[0] * size, y0 + a[1] * size, a[2] * size + half_width * 0.4))
    return sd_union(*parts)


def sd_heart(cx, cy, r):
    return sd_union(sd_circle(cx - r * 0.5, cy - r * 0.2, r * 0.55), sd_circle(cx + r * 0.5, cy - r * 0.2, r * 0.55),
                    sd_polygon([(cx - r * 1.02, cy), (cx + r * 1.02, cy), (cx, cy + r * 1.05)]))


def tile(c, s, top, low, soft):
    """A rounded tile with a soft vertical gradient and a white rim."""
    body = sd_box(s / 2, s / 2, s * 0.47, s * 0.47, s * 0.18)
    c.paint(sd_box(s / 2, s / 2, s * 0.49, s * 0.49, s * 0.2), WHITE, soft=soft)
    c.paint(body, lambda x, y: mix(top, low, smoothstep(0, s, y)), soft=soft)


def paint_glyph(c, name, x0, y0, size, colour, soft):
    """A glyph as the tracing game draws it: an outline, the track, and the stroke filled in colour."""
    hw = size * 0.085
    c.paint(glyph_sdf(name, x0, y0, size, hw + size * 0.03), WHITE, soft=soft)
    c.paint(glyph_sdf(name, x0, y0, size, hw), colour, soft=soft)


def category(path, kind, s=320):
    c = Canvas(s, s)
    soft = 1.2
    if kind == "alphabet":
        tile(c, s, hexrgb("#FFE0EC"), hexrgb("#FFB3CF"), soft)
        for g, x, y, col in (("A", 0.06, 0.1, "red"), ("b", 0.36, 0.36, "blue"), ("c", 0.6, 0.12, "green")):
            paint_glyph(c, g, s * x, s * y, s * 0.42, COLOURS[col], soft)
    elif kind == "numbers":
        tile(c, s, hexrgb("#E0F4FF"), hexrgb("#A8DBFF"), soft)
        for g, x, y, col in (("1", 0.04, 0.12, "orange"), ("2", 0.3, 0.4, "purple"), ("3", 0.58, 0.12, "green")):
            paint_glyph(c, g, s * x, s * y, s * 0.42, COLOURS[col], soft)
    elif kind == "shapes":
        tile(c, s, hexrgb("#E6FBE0"), hexrgb("#B4EBA6"), soft)
        shapes = [
            (sd_circle(s * 0.3, s * 0.3, s * 0.15), "red"),
            (sd_polygon([(s * 0.7, s * 0.13), (s * 0.88, s * 0.45), (s * 0.52, s * 0.45)]), "blue"),
            (sd_box(s * 0.3, s * 0.7, s * 0.14, s * 0.14, s * 0.02), "orange"),
            (sd_polygon(star_points(s * 0.7, s * 0.71, s * 0.19, s * 0.08)), "yellow"),
        ]
        for f, col in shapes:
            c.paint(lambda x, y, f=f: f(x, y) - s * 0.02, WHITE, soft=soft)
            c.paint(f, COLOURS[col], soft=soft)
    c.save(path)


def sub_category(path, glyphs, top, low, s=256):
    c = Canvas(s, s)
    soft = 1.2
    tile(c, s, top, low, soft)
    n = len(glyphs)
    size = s * (0.7 if n == 1 else 0.46)
    for i, (g, col) in enumerate(glyphs):
        x = s / 2 - size / 2 + (i - (n - 1) / 2) * size * 0.82
        y = s / 2 - size / 2 + (0 if n == 1 else (i % 2) * s * 0.06 - s * 0.03)
        paint_glyph(c, g, x, y, size, COLOURS[col], soft)
    c.save(path)


def plain_tile(path, top, low, s=256):
    c = Canvas(s, s)
    tile(c, s, top, low, 1.2)
    c.save(path)


def worksheet(path, draw, s=256):
    """A sheet of paper with a dotted outline to colour in, and a crayon."""
    c = Canvas(s, s)
    soft = 1.2
    c.paint(sd_box(s * 0.47, s * 0.5, s * 0.36, s * 0.44, s * 0.04), PAPER_EDGE, soft=soft)
    c.paint(sd_box(s * 0.47, s * 0.5, s * 0.34, s * 0.42, s * 0.035), PAPER, soft=soft)
    draw(c, s, soft)
    # Crayon across the lower right corner.
    ax, ay, bx, by = s * 0.62, s * 0.9, s * 0.92, s * 0.52
    c.paint(sd_segment(ax, ay, bx, by, s * 0.055), hexrgb("#FF8A30"), soft=soft)
    c.paint(sd_segment(ax + (bx - ax) * 0.3, ay + (by - ay) * 0.3, ax + (bx - ax) * 0.42, ay + (by - ay) * 0.42,
                       s * 0.058), hexrgb("#FFF1C2"), soft=soft)
    tip = (ax - (bx - ax) * 0.16, ay - (by - ay) * 0.16)
    c.paint(sd_polygon([(ax - s * 0.04, ay - s * 0.03), (ax + s * 0.035, ay + s * 0.035), tip]), INK, soft=soft)
    c.save(path)


def outline_glyph(name, colour):
    def draw(c, s, soft):
        size = s * 0.56
        x0, y0 = s * 0.47 - size / 2, s * 0.47 - size / 2
        c.paint(glyph_sdf(name, x0, y0, size, size * 0.1), OUTLINE, soft=soft)
        c.paint(glyph_sdf(name, x0, y0, size, size * 0.075), TRACK, soft=soft)
        c.paint(lambda x, y: max(glyph_sdf(name, x0, y0, size, size * 0.075)(x, y), y - s * 0.5), colour, soft=soft)
    return draw


def outline_shapes(kind):
    def draw(c, s, soft):
        if kind == "basic":
            parts = [(sd_circle(s * 0.33, s * 0.33, s * 0.11), "red"),
                     (sd_polygon([(s * 0.61, s * 0.2), (s * 0.74, s * 0.45), (s * 0.48, s * 0.45)]), "blue"),
                     (sd_box(s * 0.33, s * 0.64, s * 0.1, s * 0.1), "green")]
        else:
            parts = [(sd_heart(s * 0.35, s * 0.33, s * 0.12), "pink"),
                     (sd_polygon(star_points(s * 0.62, s * 0.34, s * 0.14, s * 0.06)), "yellow"),
                     (sd_union(sd_polygon([(s * 0.2, s * 0.62), (s * 0.34, s * 0.5), (s * 0.48, s * 0.62)]),
                               sd_box(s * 0.34, s * 0.7, s * 0.11, s * 0.08)), "teal")]
        for f, col in parts:
            c.paint(lambda x, y, f=f: f(x, y) - s * 0.018, OUTLINE, soft=soft)
            c.paint(f, TRACK, soft=soft)
        f, col = parts[0]
        c.paint(f, COLOURS[col], soft=soft)
    return draw


def corner(path, kind, s=160):
    """The round corner buttons: quit, rate us, the love panel."""
    c = Canvas(s, s)
    soft = 1.0
    top, low = {"quit": ("#FF8A80", "#E53935"), "rate": ("#FFE082", "#FFB300"), "love": ("#F8BBD0", "#EC407A")}[kind]
    c.paint(sd_circle(s / 2, s / 2, s * 0.48), WHITE, soft=soft)
    c.paint(sd_circle(s / 2, s / 2, s * 0.44), lambda x, y: mix(hexrgb(top), hexrgb(low), smoothstep(0, s, y)),
            soft=soft)
    m = s / 2
    if kind == "quit":
        c.paint(sd_subtract(sd_box(m - s * 0.06, m, s * 0.17, s * 0.23, s * 0.03),
                            sd_box(m - s * 0.06, m, s * 0.11, s * 0.17)), WHITE, soft=soft)
        c.paint(sd_segment(m - s * 0.02, m, m + s * 0.27, m, s * 0.045), WHITE, soft=soft)
        c.paint(sd_polygon([(m + s * 0.3, m), (m + s * 0.17, m - s * 0.12), (m + s * 0.17, m + s * 0.12)]), WHITE,
                soft=soft)
    elif kind == "rate":
        c.paint(sd_polygon(star_points(m, m + s * 0.02, s * 0.3, s * 0.13)), WHITE, soft=soft)
    elif kind == "love":
        c.paint(sd_heart(m, m - s * 0.02, s * 0.26), WHITE, soft=soft)
    c.save(path)


def jobs(out):
    menu = os.path.join(out, "pictures", "menu")
    j = [(icon, (512, os.path.join(out, "pictures", "logo.png")))]
    for kind in ("alphabet", "numbers", "shapes"):
        j.append((category, (os.path.join(menu, kind + ".png"), kind)))
    pink, pink2 = hexrgb("#FFE0EC"), hexrgb("#FFB3CF")
    blue, blue2 = hexrgb("#E0F4FF"), hexrgb("#A8DBFF")
    j += [(sub_category, (os.path.join(menu, "uppercase.png"), [("A", "red"), ("B", "blue")], pink, pink2)),
          (sub_category, (os.path.join(menu, "lowercase.png"), [("a", "green"), ("b", "purple")], pink, pink2)),
          (sub_category, (os.path.join(menu, "number.png"), [("1", "orange"), ("2", "purple")], blue, blue2))]
    j.append((plain_tile, (os.path.join(menu, "word.png"), hexrgb("#FFF6D6"), hexrgb("#FFDF80"))))
    for name, draw in (("sheet_upper", outline_glyph("A", COLOURS["red"])),
                       ("sheet_lower", outline_glyph("a", COLOURS["green"])),
                       ("sheet_number", outline_glyph("2", COLOURS["purple"])),
                       ("sheet_basic_shapes", outline_shapes("basic")),
                       ("sheet_object_shapes", outline_shapes("object"))):
        j.append((worksheet, (os.path.join(menu, name + ".png"), draw)))
    for kind in ("quit", "rate", "love"):
        j.append((corner, (os.path.join(menu, kind + ".png"), kind)))
    return j


def run(task):
    out, index = task
    fn, args = jobs(out)[index]
    fn(*args)
    return next(a for a in args if isinstance(a, str) and a.endswith(".png"))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content")
    os.makedirs(os.path.join(out, "pictures", "menu"), exist_ok=True)
    with Pool(min(4, os.cpu_count() or 1)) as pool:
        for done in pool.imap_unordered(run, [(out, i) for i in range(len(jobs(out)))]):
            print(done)


if __name__ == "__main__":
    main()
