#!/usr/bin/env python3
"""Paints the memory cards' backs and writes the mini-games' content lists.

Backs: four rounded cards, each a bright colour with a simple pattern (stars, dots, hearts,
stripes), so a child sees at once which side is face down.
Content lists: one entry per letter, its letter-word clip and word picture, taken from the
clips that exist under audio/voice/letter_words/ ("A-apple.wav" gives A, A-apple, apple),
for the memory game and the blocks game; and the index of the packaged folders they read.

Python 3 standard library only; the painting kit is the one of gen_pictures.py.

    python3 tools/gen_game_pictures.py [CONTENT_DIR]      (default: content)
"""
import json
import math
import os
import sys

from gen_pictures import (ROOT, WHITE, Canvas, clamp01, hexrgb, mix, sd_box, sd_circle, sd_polygon,
                          sd_intersect, sd_round, sd_union, star_points)

SIZE = 256
CORNER = 36

BACKS = [
    ("#4FC3F7", "#0288D1", "stars"),
    ("#FFB74D", "#F57C00", "dots"),
    ("#F06292", "#C2185B", "hearts"),
    ("#AED581", "#558B2F", "stripes"),
]


def heart(cx, cy, s):
    lobes = sd_union(sd_circle(cx - 0.5 * s, cy - 0.25 * s, 0.55 * s), sd_circle(cx + 0.5 * s, cy - 0.25 * s, 0.55 * s))
    tip = sd_polygon([(cx - 1.0 * s, cy), (cx + 1.0 * s, cy), (cx, cy + 1.15 * s)])
    return sd_round(sd_union(lobes, tip), 0.5)


def pattern(kind, card):
    h = SIZE / 2.0
    shapes = []
    if kind == "stars":
        for i, (x, y) in enumerate([(h, h), (70, 70), (186, 70), (70, 186), (186, 186)]):
            r = 46 if i == 0 else 24
            shapes.append(sd_round(sd_polygon(star_points(x, y, r, r * 0.45)), 2))
    elif kind == "dots":
        for row in range(4):
            for col in range(4):
                x = 44 + col * 56 + (28 if row % 2 else 0)
                y = 44 + row * 56
                shapes.append(sd_circle(x, y, 14))
    elif kind == "hearts":
        for x, y, s in [(h, h + 4, 34), (64, 62, 16), (192, 62, 16), (64, 190, 16), (192, 190, 16)]:
            shapes.append(heart(x, y, s))
    else:
        for i in range(-4, 6):
            off = i * 48
            shapes.append(sd_polygon([(off, 0), (off + 22, 0), (off + 22 + SIZE, SIZE), (off + SIZE, SIZE)]))
    return sd_intersect(sd_union(*shapes), card)


def tile_back(path, light, dark, kind):
    c = Canvas(SIZE, SIZE)
    h = SIZE / 2.0
    card = sd_box(h, h, h - 6, h - 6, CORNER)
    c.paint(lambda x, y: card(x, y - 4), hexrgb("#000000"), alpha=0.2, soft=6)  # shadow
    c.paint(card, WHITE)
    inner = sd_box(h, h, h - 16, h - 16, CORNER - 10)
    hi, lo = hexrgb(light), hexrgb(dark)
    c.paint(inner, lambda x, y: mix(hi, lo, clamp01((x + y) / (2.0 * SIZE))))
    c.paint(pattern(kind, inner), WHITE, alpha=0.55)
    c.save(path)


def letter_words(content):
    folder = os.path.join(content, "audio", "voice", "letter_words")
    entries = []
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext != ".wav" or "-" not in stem:
            continue
        letter, word = stem.split("-", 1)
        if os.path.exists(os.path.join(content, "pictures", "words", word + ".png")):
            entries.append({"objectName": letter, "audioName": stem, "spriteName": word})
    return entries


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content")
    pictures = os.path.join(content, "pictures", "games")
    os.makedirs(pictures, exist_ok=True)
    for i, (light, dark, kind) in enumerate(BACKS, 1):
        tile_back(os.path.join(pictures, "tile_back_%d.png" % i), light, dark, kind)

    lists = os.path.join(content, "game", "MiniGames")
    os.makedirs(lists, exist_ok=True)
    entries = letter_words(content)
    for game in ("memory", "blocks"):
        write_json(os.path.join(lists, game + ".json"), {"allDataProperties": entries, "allColoringProperty": []})
    bundles = [
        ("words", "pictures/words"),
        ("letter_words", "audio/voice/letter_words"),
        ("tile_backs", "pictures/games"),
    ]
    write_json(os.path.join(lists, "asset_bundles.json"), {"assetBundles": [
        {"name": name, "applicationPath": path, "streamingPath": "", "applicationMetaPath": "",
         "streamingMetaPath": ""} for name, path in bundles]})


if __name__ == "__main__":
    main()
