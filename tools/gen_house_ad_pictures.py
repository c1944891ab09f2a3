#!/usr/bin/env python3
"""Paints the house adverts: one poster for each of three sibling apps of ours, shown full-screen
by the house-advert popup (src/scenes/internal_ad_template.h).

  abc_colouring.png   "ABC Colouring"   big coloured letters, a crayon and a palette
  counting_123.png    "123 Counting"    big coloured digits and things to count
  shapes_puzzle.png   "Shapes Puzzle"   bright shapes falling into their slots

Each poster is 1040x650 (the popup's picture box in reference pixels), with rounded corners.
Letters, digits and titles are set in Andika Bold, the emoji come from Noto Color Emoji, both
rendered by tools/render_emoji.cpp (built here with g++); the rest is painted with the
signed-distance kit of gen_pictures.py.

Needs: python3, g++, pkg-config, libsdl2-dev, libsdl2-ttf-dev, libsdl2-image-dev,
fonts-sil-andika, fonts-noto-color-emoji.

    python3 tools/gen_house_ad_pictures.py [OUT_DIR]     (default: content/pictures/house_ads)
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

from gen_pictures import ROOT, Canvas, hexrgb, mix, sd_box, sd_circle, sd_polygon, star_points

W, H = 1040, 650
CORNER = 30
HERE = os.path.dirname(os.path.abspath(__file__))
ANDIKA = os.environ.get("ANDIKA_FONT", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf")
EMOJI = os.environ.get("EMOJI_FONT", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")

INK = hexrgb("#4A2C82")
WHITE = (1.0, 1.0, 1.0)


# ---------------------------------------------------------------- glyphs through render_emoji

def read_png(path):
    """8-bit RGBA, non-interlaced (what render_emoji writes) -> (w, h, list of rows of (r,g,b,a) floats)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype == 6 and interlace == 0, path
        elif tag == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride, bpp = w * 4, 4
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append([tuple(line[x * 4 + k] / 255.0 for k in range(4)) for x in range(w)])
        prev = line
    return w, h, rows


class Glyphs:
    def __init__(self, work):
        self.work = work
        self.tool = os.path.join(work, "render_emoji")
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_ttf", "SDL2_image"],
                                        text=True).split()
        subprocess.check_call(["g++", "-std=c++20", "-O2", "-o", self.tool,
                               os.path.join(HERE, "render_emoji.cpp")] + flags)
        self.count = 0

    def render(self, font, size, canvas, text):
        """The text (or emoji) cropped and centred on a canvas x canvas square."""
        self.count += 1
        out = os.path.join(self.work, f"g{self.count}.png")
        cps = "+".join(f"{ord(ch):X}" for ch in text)
        subprocess.check_call([self.tool, font, str(size), str(canvas), out, cps], stdout=subprocess.DEVNULL)
        return read_png(out)

    def text(self, text, size, canvas):
        return self.render(ANDIKA, size, canvas, text)

    def emoji(self, text):
        return self.render(EMOJI, 109, 128, text)


def blit(canvas, glyph, cx, cy, scale=1.0, tint=None, alpha=1.0):
    """Composites a glyph centred at (cx, cy), scaled (bilinear); a tint replaces its colour (white text)."""
    gw, gh, rows = glyph
    ow, oh = int(gw * scale), int(gh * scale)
    x0, y0 = int(cx - ow / 2), int(cy - oh / 2)
    for ty in range(max(0, y0), min(canvas.h, y0 + oh)):
        sy = (ty - y0 + 0.5) / scale - 0.5
        j0 = max(0, min(gh - 1, int(math.floor(sy))))
        j1, fy = min(gh - 1, j0 + 1), min(1.0, max(0.0, sy - j0))
        for tx in range(max(0, x0), min(canvas.w, x0 + ow)):
            sx = (tx - x0 + 0.5) / scale - 0.5
            i0 = max(0, min(gw - 1, int(math.floor(sx))))
            i1, fx = min(gw - 1, i0 + 1), min(1.0, max(0.0, sx - i0))
            acc = [0.0, 0.0, 0.0, 0.0]
            for (jj, wy) in ((j0, 1 - fy), (j1, fy)):
                for (ii, wx) in ((i0, 1 - fx), (i1, fx)):
                    r, g, b, a = rows[jj][ii]
                    wgt = wx * wy
                    acc[0] += r * a * wgt
                    acc[1] += g * a * wgt
                    acc[2] += b * a * wgt
                    acc[3] += a * wgt
            a = acc[3] * alpha
            if a <= 0.002:
                continue
            if tint:
                r, g, b = tint
            else:
                r, g, b = acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3]
            p = canvas.px[ty * canvas.w + tx]
            k = 1.0 - a
            p[0] = r * a + p[0] * k
            p[1] = g * a + p[1] * k
            p[2] = b * a + p[2] * k
            p[3] = a + p[3] * k


def outlined(canvas, glyph, cx, cy, colour, edge, width, scale=1.0):
    """Chunky letters: the glyph in `edge` at eight offsets, a soft drop shadow, then `colour` on top."""
    blit(canvas, glyph, cx + width * 0.6, cy + width * 1.4, scale, (0.0, 0.0, 0.0), 0.18)
    for k in range(8):
        ang = k * math.pi / 4
        blit(canvas, glyph, cx + width * math.cos(ang), cy + width * math.sin(ang), scale, edge)
    blit(canvas, glyph, cx, cy, scale, colour)


# ---------------------------------------------------------------- the posters

def poster(top, bottom):
    """The rounded poster with a soft vertical gradient and a few pale bubbles."""
    c = Canvas(W, H)
    c.paint(sd_box(W / 2, H / 2, W / 2, H / 2, CORNER), lambda x, y: mix(top, bottom, y / H))
    for (x, y, r) in ((90, 90, 60), (960, 120, 44), (880, 560, 70), (150, 520, 36), (520, 70, 28)):
        c.paint(sd_circle(x, y, r), WHITE, (x - r - 2, y - r - 2, x + r + 2, y + r + 2), alpha=0.22)
    return c


def title_banner(c, glyphs, title, colour):
    """A white ribbon across the bottom with the app's name."""
    c.paint(sd_box(W / 2, H - 88, 400, 58, 58), WHITE, (110, H - 150, W - 110, H - 26))
    text = glyphs.text(title, 84, 760)
    outlined(c, text, W / 2, H - 90, colour, WHITE, 0)


def abc_colouring(glyphs, path):
    c = poster(hexrgb("#FFE4F1"), hexrgb("#FFD2A8"))
    letters = (("A", hexrgb("#E53935"), 250, 250, -8), ("B", hexrgb("#43A047"), 520, 236, 0),
               ("C", hexrgb("#1E88E5"), 790, 250, 8))
    for ch, colour, x, y, _ in letters:
        outlined(c, glyphs.text(ch, 300, 320), x, y, colour, WHITE, 9)
    # Crayon strokes under the letters, as if just coloured in.
    for i, colour in enumerate((hexrgb("#FDD835"), hexrgb("#AB47BC"), hexrgb("#26C6DA"))):
        x, y = 260 + i * 270, 410
        c.paint(sd_box(x, y, 90, 12, 12), colour, (x - 104, y - 16, x + 104, y + 16))
    blit(c, glyphs.emoji("\U0001F58D\uFE0F"), 110, 120, 1.3)
    blit(c, glyphs.emoji("\U0001F3A8"), 935, 110, 1.3)
    title_banner(c, glyphs, "ABC Colouring", INK)
    c.save(path)


def counting_123(glyphs, path):
    c = poster(hexrgb("#DDF6E6"), hexrgb("#BEE8FF"))
    digits = (("1", hexrgb("#FB8C00"), 230), ("2", hexrgb("#8E24AA"), 520), ("3", hexrgb("#00897B"), 810))
    for ch, colour, x in digits:
        outlined(c, glyphs.text(ch, 280, 320), x, 220, colour, WHITE, 9)
    # Under each digit, that many apples.
    apple = glyphs.emoji("\U0001F34E")
    for n, (_, _, x) in enumerate(digits, start=1):
        for k in range(n):
            blit(c, apple, x + (k - (n - 1) / 2) * 84, 420, 0.7)
    blit(c, glyphs.emoji("\U0001F41E"), 100, 110, 0.9)
    blit(c, glyphs.emoji("\u2B50"), 950, 100, 0.9)
    title_banner(c, glyphs, "123 Counting", INK)
    c.save(path)


def shapes_puzzle(glyphs, path):
    c = poster(hexrgb("#E8E0FF"), hexrgb("#FFF1C4"))
    # A board of slots and the bright pieces above their own slot.
    c.paint(sd_box(W / 2, 400, 400, 80, 40), hexrgb("#B39DDB"), (110, 310, W - 110, 490))
    slots = [(250, "circle"), (430, "square"), (610, "triangle"), (790, "star")]
    colours = {"circle": hexrgb("#E53935"), "square": hexrgb("#1E88E5"), "triangle": hexrgb("#43A047"),
               "star": hexrgb("#FDD835")}

    def shape(kind, x, y, r):
        if kind == "circle":
            return sd_circle(x, y, r)
        if kind == "square":
            return sd_box(x, y, r * 0.88, r * 0.88, r * 0.18)
        if kind == "triangle":
            return sd_polygon([(x, y - r * 1.05), (x + r * 1.05, y + r * 0.75), (x - r * 1.05, y + r * 0.75)])
        return sd_polygon(star_points(x, y, r * 1.15, r * 0.5))

    for x, kind in slots:
        r = 52
        c.paint(shape(kind, x, 400, r), hexrgb("#7E57C2"), (x - 70, 330, x + 70, 470))
    for i, (x, kind) in enumerate(slots):
        r = 70
        y = 200 + (18 if i % 2 else -6)
        c.paint(shape(kind, x + 8, y + 10, r), (0.0, 0.0, 0.0), (x - 100, y - 100, x + 110, y + 110), alpha=0.16)
        c.paint(shape(kind, x, y, r + 7), WHITE, (x - 100, y - 100, x + 100, y + 100))
        c.paint(shape(kind, x, y, r), colours[kind], (x - 95, y - 95, x + 95, y + 95))
    blit(c, glyphs.emoji("\U0001F9E9"), 950, 105, 1.1)
    title_banner(c, glyphs, "Shapes Puzzle", INK)
    c.save(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "pictures", "house_ads")
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        glyphs = Glyphs(work)
        abc_colouring(glyphs, os.path.join(out, "abc_colouring.png"))
        counting_123(glyphs, os.path.join(out, "counting_123.png"))
        shapes_puzzle(glyphs, os.path.join(out, "shapes_puzzle.png"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
