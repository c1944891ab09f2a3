#!/usr/bin/env python3
"""Paints the app's sprites, the tracing background and the word pictures no emoji fits.

Python 3 standard library only. Shapes are signed distance fields, so every edge is
anti-aliased without supersampling. Sprites meant to be tinted are pure white; their
shape lives in the alpha channel.

    python3 tools/gen_pictures.py [OUT_DIR]      (default: content/pictures)
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


# ---------------------------------------------------------------- PNG writing

def _filter_rows(raw_rows, bpp):
    """Per-row adaptive filter (None/Sub/Up/Paeth), the usual min-sum-of-abs rule:
    smooth gradients then compress to almost nothing."""
    out = bytearray()
    prev = bytes(len(raw_rows[0]))
    for row in raw_rows:
        n = len(row)
        sub = bytes((row[i] - (row[i - bpp] if i >= bpp else 0)) & 255 for i in range(n))
        up = bytes((a - b) & 255 for a, b in zip(row, prev))
        paeth = bytearray(n)
        for i in range(n):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
            paeth[i] = (row[i] - pred) & 255
        best = None
        for ftype, data in ((0, row), (1, sub), (2, up), (4, paeth)):
            score = sum(v if v < 128 else 256 - v for v in data)
            if best is None or score < best[0]:
                best = (score, ftype, data)
        out.append(best[1])
        out += best[2]
        prev = row
    return bytes(out)


def write_png(path, width, height, rows, channels):
    """rows: list of bytes objects, width*channels each (RGB or RGBA, 8-bit)."""
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    color_type = 6 if channels == 4 else 2
    ihdr = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    idat = zlib.compress(_filter_rows(rows, channels), 9)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b""))
    print(f"{path}: {width}x{height}, {os.path.getsize(path)} bytes")


# ---------------------------------------------------------------- painting

def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def cov(d, soft=1.0):
    """Coverage of a pixel whose centre is d pixels outside the shape edge."""
    return clamp01(0.5 - d / soft)


def hexrgb(h):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0)


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


class Canvas:
    """Premultiplied RGBA floats; layers are painted over one another."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        r, g, b, a = fill if fill else (0.0, 0.0, 0.0, 0.0)
        self.px = [[r * a, g * a, b * a, a] for _ in range(w * h)]

    def paint(self, sdf, color, bbox=None, alpha=1.0, soft=1.0):
        """sdf(x, y) -> distance outside the shape (pixel centre coordinates);
        color: (r,g,b) or function (x, y) -> (r,g,b)."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        const = None if callable(color) else color
        for y in range(y0, y1):
            cy = y + 0.5
            base = y * self.w
            for x in range(x0, x1):
                cx = x + 0.5
                a = cov(sdf(cx, cy), soft) * alpha
                if a <= 0.0:
                    continue
                r, g, b = const if const else color(cx, cy)
                p = self.px[base + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def rows(self, channels=4):
        out = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                if channels == 4:
                    if a > 0.0:
                        row += bytes((int(clamp01(r / a) * 255 + 0.5), int(clamp01(g / a) * 255 + 0.5),
                                      int(clamp01(b / a) * 255 + 0.5), int(clamp01(a) * 255 + 0.5)))
                    else:
                        row += b"\0\0\0\0"
                else:
                    row += bytes((int(clamp01(r) * 255 + 0.5), int(clamp01(g) * 255 + 0.5),
                                  int(clamp01(b) * 255 + 0.5)))
            out.append(bytes(row))
        return out

    def save(self, path, channels=4):
        write_png(path, self.w, self.h, self.rows(channels), channels)


# Signed distances (negative inside).

def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ellipse(cx, cy, rx, ry):
    # Not exact, but exact enough near the edge for anti-aliasing.
    def f(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(dx, dy)
        if k == 0.0:
            return -min(rx, ry)
        gx, gy = dx / rx, dy / ry
        return (k - 1.0) * k / math.hypot(gx, gy) if (gx or gy) else -min(rx, ry)
    return f


def sd_box(cx, cy, hw, hh, r=0.0):
    def f(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return f


def sd_segment(ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    vv = vx * vx + vy * vy

    def f(x, y):
        px, py = x - ax, y - ay
        t = clamp01((px * vx + py * vy) / vv) if vv else 0.0
        return math.hypot(px - vx * t, py - vy * t) - r
    return f


def sd_polygon(pts):
    n = len(pts)

    def f(x, y):
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1 = y >= yi
            c2 = y < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return f


def sd_union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def sd_intersect(*fs):
    return lambda x, y: max(f(x, y) for f in fs)


def sd_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_round(f, r):
    return lambda x, y: f(x, y) - r


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        ang = rot + i * math.pi / n
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


WHITE = (1.0, 1.0, 1.0)


# ---------------------------------------------------------------- sprites

def glow(path):
    s = 128
    c = Canvas(s, s)
    half = s / 2.0
    for y in range(s):
        for x in range(s):
            r = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
            a = (1.0 - smoothstep(0.0, 1.0, r)) ** 1.6
            c.px[y * s + x] = [a, a, a, a]
    c.save(path)


def star(path):
    s = 64
    c = Canvas(s, s)
    # Rounded points read as friendly rather than spiky; a faint halo helps on pale skies.
    body = sd_round(sd_polygon(star_points(32, 33, 23, 10.5)), 2.5)
    c.paint(lambda x, y: body(x, y) - 3.0, WHITE, alpha=0.35, soft=5.0)
    c.paint(body, WHITE)
    c.save(path)


def sparkle(path):
    s = 64
    c = Canvas(s, s)
    half = s / 2.0

    # A four-point twinkle: the concave diamond |x|^p + |y|^p = 1 with p < 1.
    def twinkle(x, y, rad=28.0, p=0.55):
        dx, dy = abs(x - half) / rad, abs(y - half) / rad
        v = (dx ** p + dy ** p) ** (1.0 / p)
        return (v - 1.0) * 6.0   # scaled so the edge stays about a pixel soft
    c.paint(sd_circle(half, half, 6.0), WHITE, alpha=0.55, soft=10.0)
    c.paint(twinkle, WHITE)
    c.paint(sd_circle(half, half, 4.0), WHITE, soft=3.0)
    c.save(path)


def confetti(path):
    c = Canvas(32, 16)
    c.paint(sd_box(16, 8, 15, 7, 4), WHITE)
    c.save(path)


def badge(path):
    c = Canvas(96, 96)
    c.paint(sd_circle(48, 48, 45.5), WHITE, soft=2.0)
    c.save(path)


# ---------------------------------------------------------------- background

def background(path, w=1280, h=800):
    sky_top, sky_low = hexrgb("#BFE3FA"), hexrgb("#EEF8FF")
    hill_far, hill_near = hexrgb("#CDEBC0"), hexrgb("#B5E0A4")
    hill_near_low = hexrgb("#A9D996")
    sun_c = hexrgb("#FFF6C8")

    c = Canvas(w, h)
    for y in range(h):
        col = mix(sky_top, sky_low, smoothstep(0, h * 0.8, y))
        rowc = [col[0], col[1], col[2], 1.0]
        base = y * w
        for x in range(w):
            c.px[base + x] = list(rowc)

    # A pale sun in the top right corner, well away from where the letter sits.
    sx, sy = w - 150, 120
    c.paint(sd_circle(sx, sy, 70), sun_c, bbox=(sx - 200, sy - 200, sx + 200, sy + 200), alpha=0.45, soft=90)
    c.paint(sd_circle(sx, sy, 52), sun_c, bbox=(sx - 60, sy - 60, sx + 60, sy + 60), alpha=0.9, soft=2.5)

    def cloud(cx, cy, scale, alpha):
        puffs = [(-70, 10, 38), (-30, -12, 48), (20, -22, 56), (65, -2, 42), (95, 16, 28), (10, 18, 40),
                 (-40, 22, 30), (50, 22, 32)]
        circles = [sd_circle(cx + dx * scale, cy + dy * scale, r * scale) for dx, dy, r in puffs]
        flat = sd_box(cx + 10 * scale, cy + 30 * scale, 105 * scale, 22 * scale, 20 * scale)
        body = sd_union(*circles, sd_intersect(flat, lambda x, y: y - (cy + 42 * scale)))
        bbox = (cx - 130 * scale, cy - 95 * scale, cx + 140 * scale, cy + 65 * scale)
        # Soft edge and a faint shadow underneath keep clouds low-contrast.
        c.paint(lambda x, y: body(x, y - 6 * scale), hexrgb("#DDEFFA"), bbox=bbox, alpha=alpha * 0.7, soft=6)
        c.paint(body, WHITE, bbox=bbox, alpha=alpha, soft=3)

    cloud(190, 140, 1.0, 0.92)
    cloud(560, 80, 0.6, 0.85)
    cloud(930, 250, 0.75, 0.88)
    cloud(120, 420, 0.55, 0.8)

    def hill(base_y, amps, color_fn, alpha=1.0):
        def height(x):
            return base_y + sum(a * math.sin(x * f + p) for a, f, p in amps)
        top = base_y - sum(abs(a) for a, _, _ in amps) - 2
        c.paint(lambda x, y: height(x) - y, color_fn, bbox=(0, top, w, h), alpha=alpha)

    hill(655, [(28, 0.0042, 0.6), (12, 0.011, 2.0)], hill_far)
    hill(715, [(34, 0.0033, 3.4), (10, 0.009, 0.4)], lambda x, y: mix(hill_near, hill_near_low, clamp01((y - 680) / 120)))
    c.save(path, channels=3)


# ---------------------------------------------------------------- word pictures

def igloo(path):
    c = Canvas(128, 128)
    ice_hi, ice_lo = hexrgb("#FFFFFF"), hexrgb("#CFE7F7")
    line = hexrgb("#8DBBDA")
    door_c, door_in = hexrgb("#9CC8E6"), hexrgb("#2F5F86")
    cx, base = 64.0, 96.0
    c.paint(sd_ellipse(64, 98, 60, 10), hexrgb("#E3F1FA"))
    dome = sd_intersect(sd_circle(cx, base, 54), lambda x, y: y - base)
    c.paint(lambda x, y: dome(x, y) - 2.5, line)
    c.paint(dome, lambda x, y: mix(ice_hi, ice_lo, clamp01((y - 45) / 55 + (x - 40) / 160)))
    # Block joints: rings of the dome, with staggered seams between them.
    rows = [82.0, 68.0, 55.0]
    for ry in rows:
        c.paint(sd_intersect(lambda x, y, ry=ry: abs(y - ry) - 0.9, lambda x, y: dome(x, y) + 1.5), line)
    edges = [base] + rows + [base - 54]
    for i in range(len(edges) - 1):
        y_lo, y_hi = edges[i], edges[i + 1]
        half_w = math.sqrt(max(0.0, 54 ** 2 - (y_hi - base) ** 2))
        n = 5 - i
        off = 0.5 if i % 2 else 0.0
        for k in range(n):
            t = (k + 0.5 + off) / n
            sxp = cx - half_w + 2 * half_w * t
            if abs(sxp - cx) < 16 and i == 0:
                continue
            seg = sd_segment(sxp, y_lo, sxp, y_hi, 0.9)
            c.paint(sd_intersect(seg, lambda x, y: dome(x, y) + 1.5), line)
    # Entrance tunnel and its dark doorway.
    tunnel = sd_union(sd_circle(cx, 80, 20), sd_box(cx, 89, 20, 9))
    tunnel = sd_intersect(tunnel, lambda x, y: y - base)
    c.paint(lambda x, y: tunnel(x, y) - 2.5, line)
    c.paint(tunnel, door_c)
    door = sd_intersect(sd_union(sd_circle(cx, 84, 12), sd_box(cx, 90, 12, 6)), lambda x, y: y - base)
    c.paint(door, door_in)
    c.paint(sd_segment(38, 56, 48, 47, 2.5), WHITE, alpha=0.9)
    c.save(path)


def jam(path):
    c = Canvas(128, 128)
    glass_edge = hexrgb("#9FB7C4")
    jam_hi, jam_lo = hexrgb("#F0445A"), hexrgb("#B3152E")
    jar = sd_box(64, 78, 36, 42, 14)
    c.paint(lambda x, y: jar(x, y) - 2.5, glass_edge)
    c.paint(jar, hexrgb("#EAF4F8"))
    fill = sd_intersect(sd_box(64, 78, 32, 38, 11), lambda x, y: 50 - y)
    c.paint(fill, lambda x, y: mix(jam_hi, jam_lo, clamp01((y - 50) / 70 + (x - 40) / 120)))
    # Label with a little strawberry, so it reads as jam and not as paint.
    label = sd_box(64, 84, 25, 18, 5)
    c.paint(lambda x, y: label(x, y) - 1.5, hexrgb("#E9D8B0"))
    c.paint(label, hexrgb("#FFF5DC"))
    berry = sd_round(sd_polygon([(55, 80), (73, 80), (64, 97)]), 4)
    c.paint(berry, hexrgb("#E8324A"))
    for sxp, syp in ((60, 83), (66, 84), (63, 89), (68, 80), (59, 79)):
        c.paint(sd_circle(sxp, syp, 0.9), hexrgb("#FFE38A"))
    c.paint(sd_round(sd_polygon([(57, 77), (64, 74), (71, 77), (64, 80)]), 1.2), hexrgb("#43A047"))
    # Glass shine.
    c.paint(sd_segment(37, 58, 37, 96, 2.5), WHITE, alpha=0.8)
    # Gingham cloth lid tied with a string.
    cloth = sd_round(sd_polygon([(20, 42), (108, 42), (100, 26), (28, 26)]), 3)
    c.paint(lambda x, y: cloth(x, y) - 1.5, hexrgb("#B3152E"))

    def gingham(x, y):
        a = (int(x // 7) % 2) + (int(y // 7) % 2)
        return (hexrgb("#FFFFFF"), hexrgb("#F59AA6"), hexrgb("#E8324A"))[a]
    c.paint(cloth, gingham)
    c.paint(sd_box(64, 44, 34, 2.2, 2), hexrgb("#C98A3A"))
    c.save(path)


def xylophone(path):
    c = Canvas(128, 128)
    wood, wood_dark = hexrgb("#C68A4F"), hexrgb("#8D5A2B")
    colors = ["#EF4444", "#F97316", "#FACC15", "#22C55E", "#3B82F6", "#6366F1", "#A855F7"]
    n = len(colors)
    bar_w, gap, x_start = 11.0, 3.0, 16.0
    tall, short, mid_y = 44.0, 27.0, 74.0

    def bar_geom(i):
        cx = x_start + bar_w / 2 + i * (bar_w + gap)
        hh = tall + (short - tall) * i / (n - 1)
        return cx, hh

    # Two rails that close in as the bars get shorter.
    fx0, fx1 = x_start - 6, x_start + n * bar_w + (n - 1) * gap + 6
    for sign in (-1, 1):
        y0 = mid_y + sign * (tall - 11)
        y1 = mid_y + sign * (short - 9)
        rail = sd_segment(fx0, y0, fx1, y1, 4.5)
        c.paint(lambda x, y, r=rail: r(x, y) - 1.5, wood_dark)
        c.paint(rail, wood)
    for i, hexc in enumerate(colors):
        cx, hh = bar_geom(i)
        col = hexrgb(hexc)
        bar = sd_box(cx, mid_y, bar_w / 2, hh, 3.5)
        c.paint(lambda x, y, b=bar: b(x, y) - 1.2, mix(col, (0, 0, 0), 0.3))
        c.paint(bar, lambda x, y, col=col, cx=cx: mix(mix(col, WHITE, 0.25), col, clamp01((x - cx + 4) / 8)))
        for sign in (-1, 1):
            ny = mid_y + sign * (tall - 11 + ((short - 9) - (tall - 11)) * (cx - fx0) / (fx1 - fx0))
            c.paint(sd_circle(cx, ny, 1.8), hexrgb("#E5E7EB"))
            c.paint(sd_circle(cx - 0.4, ny - 0.4, 0.8), WHITE)
    # Two mallets resting across the top.
    for (ax, ay, bx, by) in ((30, 30, 82, 14), (46, 22, 100, 30)):
        c.paint(sd_segment(ax, ay, bx, by, 2.6), wood_dark)
        c.paint(sd_segment(ax, ay, bx, by, 1.6), hexrgb("#E2B07A"))
        c.paint(sd_circle(bx, by, 7.5), hexrgb("#B91C1C"))
        c.paint(sd_circle(bx, by, 6.5), hexrgb("#EF4444"))
        c.paint(sd_circle(bx - 2, by - 2, 2.2), hexrgb("#FCA5A5"))
    c.save(path)


DRAWN_WORDS = {"igloo": igloo, "jam": jam, "xylophone": xylophone}


def drawn_words():
    """Words marked "draw" in words.txt."""
    words = []
    with open(os.path.join(HERE, "words.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and not parts[0].startswith("#") and parts[1] == "draw":
                words.append(parts[0])
    return words


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures")
    glow(os.path.join(out, "glow.png"))
    star(os.path.join(out, "star.png"))
    sparkle(os.path.join(out, "sparkle.png"))
    confetti(os.path.join(out, "confetti.png"))
    badge(os.path.join(out, "badge.png"))
    for word in drawn_words():
        painter = DRAWN_WORDS.get(word)
        if painter is None:
            sys.exit(f"words.txt marks '{word}' as drawn, but gen_pictures.py has no painter for it")
        painter(os.path.join(out, "words", word + ".png"))
    background(os.path.join(out, "background.png"))


if __name__ == "__main__":
    main()
