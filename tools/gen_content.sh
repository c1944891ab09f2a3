#!/usr/bin/env bash
# Regenerates every generated file under content/audio and content/pictures.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/gen_voices.sh"
"$here/gen_sfx.sh"
python3 "$here/gen_music.py"
python3 "$here/gen_pictures.py"
"$here/gen_emoji_pictures.sh"
