#!/usr/bin/env python3
"""Draws every shape of the shape catalogues as an SVG sheet, to check letterforms by eye.

Each stroke is drawn as its track, its centre line, a green start dot, an arrow at its end and, for strokes
that begin a motion, the motion number. Usage:
    tools/plot_shapes.py [content/shapes] [out-dir]      -> out-dir/<catalogue>.svg
Convert for viewing with e.g. `rsvg-convert -o upper.png upper.svg`.
"""
import json
import math
import os
import sys

TRACK = 0.16      # track thickness, box units
MID_LINE = 0.6    # top of the lower-case x-height
GAP = 0.08        # gap between compound members
CELL_H = 1.7      # box units per row: cap line 1 + descender 0.4 + margins
SCALE = 120       # pixels per box unit


def arc_points(c, r, start, sweep, n=48):
    return [(c[0] + r * math.cos(math.radians(start + sweep * i / n)),
             c[1] + r * math.sin(math.radians(start + sweep * i / n))) for i in range(n + 1)]


def stroke_points(s):
    if s["kind"] == "linear":
        return [tuple(s["from"]), tuple(s["to"])]
    if s["kind"] == "radial":
        return arc_points(s["center"], s["radius"], s["start"], s["sweep"])
    return [tuple(s["at"])]


def load(folder):
    shapes = {}
    catalogues = []
    for name in ("upper", "lower", "numbers", "words"):
        path = os.path.join(folder, name + ".json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for rec in data.get("shapes", []) + data.get("parts", []):
            shapes[rec["name"]] = rec
        catalogues.append((name, data.get("shapes", []) + data.get("parts", [])))
    return shapes, catalogues


def flatten(rec, shapes):
    """(x offset, simple record) pairs; a compound lays its members out left to right."""
    if "members" not in rec:
        return [(0.0, rec)], rec["width"]
    out, x = [], 0.0
    for m in rec["members"]:
        member = shapes[m]
        out.append((x, member))
        x += member["width"] + GAP
    return out, x - GAP


def draw_shape(svg, ox, oy, rec, shapes):
    def P(p, dx):
        return (ox + (p[0] + dx) * SCALE, oy - p[1] * SCALE)

    parts, width = flatten(rec, shapes)
    # guide lines: cap, mid, base, descender
    for y, colour in ((1, "#bbd"), (MID_LINE, "#dde"), (0, "#99b"), (-0.4, "#dde")):
        a, b = P((0, y), 0), P((width, y), 0)
        svg.append(f'<line x1="{a[0]:.1f}" y1="{a[1]:.1f}" x2="{b[0]:.1f}" y2="{b[1]:.1f}" '
                   f'stroke="{colour}" stroke-width="1"/>')
    for dx, member in parts:
        for s in member["strokes"]:
            pts = [P(p, dx) for p in stroke_points(s)]
            if len(pts) == 1:
                svg.append(f'<circle cx="{pts[0][0]:.1f}" cy="{pts[0][1]:.1f}" r="{TRACK * 0.6 * SCALE:.1f}" '
                           f'fill="#ccc"/>')
                continue
            d = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
            svg.append(f'<polyline points="{d}" fill="none" stroke="#ddd" stroke-width="{TRACK * SCALE:.1f}" '
                       f'stroke-linecap="round" stroke-linejoin="round"/>')
        motion, labels = 0, []
        for s in member["strokes"]:
            pts = [P(p, dx) for p in stroke_points(s)]
            if len(pts) > 1:
                d = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
                svg.append(f'<polyline points="{d}" fill="none" stroke="#347" stroke-width="2"/>')
                (x1, y1), (x2, y2) = pts[-2], pts[-1]
                ang = math.atan2(y2 - y1, x2 - x1)
                for side in (2.6, -2.6):
                    hx, hy = x2 - 12 * math.cos(ang + side / 6), y2 - 12 * math.sin(ang + side / 6)
                    svg.append(f'<line x1="{x2:.1f}" y1="{y2:.1f}" x2="{hx:.1f}" y2="{hy:.1f}" '
                               f'stroke="#c33" stroke-width="2.5"/>')
            sx, sy = pts[0]
            svg.append(f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="5" fill="#2a2"/>')
            if s.get("badge", True):
                motion += 1
                lx, ly = sx + 7, sy - 7
                while any(abs(lx - x) < 10 and abs(ly - y) < 10 for x, y in labels):
                    lx += 12  # motions that start at one point get their numbers side by side
                labels.append((lx, ly))
                svg.append(f'<text x="{lx:.1f}" y="{ly:.1f}" font-size="16" font-family="sans-serif" '
                           f'fill="#a40">{motion}</text>')
    return width


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "content/shapes"
    out_dir = sys.argv[2] if len(sys.argv) > 2 else "."
    shapes, catalogues = load(folder)
    for name, records in catalogues:
        svg, x, y, row_w, sheet_w = [], 0.2, 1.3, 9.0 if name != "words" else 12.0, 0.0
        for rec in records:
            _, width = flatten(rec, shapes)
            if x + width > row_w:
                x, y = 0.2, y + CELL_H
            svg.append(f'<text x="{x * SCALE:.1f}" y="{(y - 1.12) * SCALE:.1f}" font-size="14" '
                       f'font-family="sans-serif" fill="#666">{rec["name"]}</text>')
            draw_shape(svg, x * SCALE, y * SCALE, rec, shapes)
            x += width + 0.35
            sheet_w = max(sheet_w, x)
        h = (y + 0.6) * SCALE
        w = sheet_w * SCALE
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}">'
                    f'<rect width="100%" height="100%" fill="white"/>' + "".join(svg) + "</svg>\n")


if __name__ == "__main__":
    main()
