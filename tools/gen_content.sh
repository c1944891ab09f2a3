#!/usr/bin/env bash
# Regenerates every generated file under content/audio, content/pictures and content/game, then prints the
# loudness summary of all clips.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/gen_voices.sh"
"$here/gen_sfx.sh"
python3 "$here/gen_music.py"
python3 "$here/gen_pictures.py"
"$here/gen_emoji_pictures.sh"
python3 "$here/gen_number_pictures.py"
python3 "$here/gen_shell_pictures.py"
"$here/gen_ui_pictures.sh"
python3 "$here/gen_tutorial_pictures.py"
python3 "$here/gen_win_pictures.py"
python3 "$here/gen_icon.py"
python3 "$here/gen_logo.py"
python3 "$here/gen_house_ad_pictures.py"
# Cut from the house advert posters: after them.
python3 "$here/gen_promo_icons.py"
python3 "$here/gen_more_apps_pictures.py"
# Last: it checks that every file it names exists.
python3 "$here/gen_catalogues.py"
"$here/audio_stats.sh" -s
