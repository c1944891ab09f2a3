#!/usr/bin/env bash
# Word pictures and the hand cursor, from the Noto Color Emoji font.
# Needs: g++, pkg-config, libsdl2-dev, libsdl2-ttf-dev, libsdl2-image-dev, fonts-noto-color-emoji.
# Words marked "draw" in tools/words.txt are painted by tools/gen_pictures.py instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$root/content/pictures"
font="${EMOJI_FONT:-/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf}"
size=109     # the font's native bitmap strike: no resampling, crisp pictures
canvas=128

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/render_emoji" "$here/render_emoji.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image)

mkdir -p "$out/words"
# A backhand index pointing up: its fingertip is the cursor's hot spot.
"$work/render_emoji" "$font" "$size" "$canvas" "$out/hand_cursor.png" 1F446

while read -r word picture _; do
    [[ -z "$word" || "$word" == \#* || "$picture" == draw ]] && continue
    "$work/render_emoji" "$font" "$size" "$canvas" "$out/words/$word.png" "$picture"
done < "$here/words.txt"
