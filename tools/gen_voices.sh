#!/usr/bin/env bash
# Voice clips: letter names, number names 0-20, the stroke directions, the tracing words, each letter with its
# word ("A is for apple"), and every prompt of tools/voice_prompts.txt (greetings, praise, encouragement, grown-up
# prompts).
# Needs: flite (voice "slt"; espeak-ng is the fallback), sox, python3.
# Output: WAV mono 22050 Hz 16-bit, silence trimmed, every clip at the same loudness (audio_lib.sh).
# Upper- and lower-case letters share one clip (content/audio/voice/letters/A.wav says "ay").
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$root/content/audio/voice"

if command -v flite >/dev/null; then engine=flite; elif command -v espeak-ng >/dev/null; then engine=espeak-ng; else
    echo "need flite or espeak-ng" >&2; exit 1; fi
echo "voice engine: $engine"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$here/audio_lib.sh"

# say TEXT OUT.wav
say() {
    local text="$1" dest="$2" raw="$work/raw.wav"
    if [[ $engine == flite ]]; then
        # A touch slower than default: clearer for small children.
        flite -voice slt --setf duration_stretch=1.12 -t "$text" -o "$raw" </dev/null
    else
        espeak-ng -v en-us -s 140 -w "$raw" "$text" </dev/null
    fi
    finish voice "$raw" "$dest"
}

# Letter names spelled out, so either engine says the name and never a sound or an article.
names=(ay bee see dee ee eff gee aitch eye jay kay el em en oh pee cue ar ess tee you vee "double you" ex why zee)
letters=({A..Z})
for i in "${!letters[@]}"; do
    say "${names[$i]}" "$out/letters/${letters[$i]}.wav"
done

# Index 0 is zero, so a number's name sits at the index of the number itself.
numbers=(zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen
         sixteen seventeen eighteen nineteen twenty)
for n in "${!numbers[@]}"; do
    say "${numbers[$n]}" "$out/numbers/$n.wav"
done

# The way a stroke goes, said as a held key starts it (tracing by keyboard, src/tracing/keyboard_tracer.h).
for direction in down up across around dot; do
    say "$direction" "$out/directions/$direction.wav"
done

# words.txt lists one word per letter, A to Z; a word that does not start with its letter has the letter
# inside it ("ex is in fox"). The comma gives the letter's name a beat of its own.
i=0
while read -r word _picture spoken; do
    [[ -z "$word" || "$word" == \#* ]] && continue
    (( i < 26 )) || { echo "words.txt: more than 26 words" >&2; exit 1; }
    letter="${letters[$i]}"
    say "${spoken:-$word}" "$out/words/$word.wav"
    link="is for"
    [[ "${word:0:1}" == "${letter,,}" ]] || link="is in"
    say "${names[$i]}, $link ${spoken:-$word}" "$out/letter_words/$letter-$word.wav"
    i=$((i + 1))
done < "$here/words.txt"
(( i == 26 )) || { echo "words.txt: $i words, want one per letter" >&2; exit 1; }

while IFS='|' read -r list file text spoken; do
    [[ -z "${list// }" || "$list" == \#* ]] && continue
    file="$(echo "$file" | sed 's/^ *//; s/ *$//')"
    text="$(echo "${spoken:-$text}" | sed 's/^ *//; s/ *$//')"
    say "$text" "$out/$file.wav"
done < "$here/voice_prompts.txt"
