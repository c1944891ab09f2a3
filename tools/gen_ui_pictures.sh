#!/usr/bin/env bash
# The pictures of the dialog templates, from the Noto Color Emoji font (same renderer as the word pictures).
# Needs: g++, pkg-config, libsdl2-dev, libsdl2-ttf-dev, libsdl2-image-dev, fonts-noto-color-emoji.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$root/content/pictures/ui"
font="${EMOJI_FONT:-/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf}"
size=109     # the font's native bitmap strike
canvas=128

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/render_emoji" "$here/render_emoji.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image)

mkdir -p "$out"
# name  code point(s)
while read -r name picture; do
    "$work/render_emoji" "$font" "$size" "$canvas" "$out/$name.png" "$picture"
done <<'LIST'
settings 2699+FE0F
info 1F4A1
parental_controls 1F46A
feedback 1F60A
thanks 1F496
LIST
