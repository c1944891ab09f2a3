#!/usr/bin/env bash
# Word pictures, the hand cursor and the counting pictures, from the Noto Color Emoji font.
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

# The number finale's counting pictures, shown one by one up to the number: five of a kind, then the next kind
# (chicks, stars, strawberries, balloons), so 7 reads as a full hand and two more. Copies of one rendering,
# so git keeps one file per kind.
counting="$root/content/game/TracingGameAssets/counting"
mkdir -p "$counting"
kinds=(1F425 2B50 1F353 1F388)
for k in "${!kinds[@]}"; do
    "$work/render_emoji" "$font" "$size" "$canvas" "$work/kind$k.png" "${kinds[$k]}"
done
for n in $(seq 1 20); do
    cp "$work/kind$(( (n - 1) / 5 )).png" "$counting/$n.png"
done
