#!/usr/bin/env bash
# Voice clips: letter names, numbers 1-20, the tracing words, praise and the welcome line.
# Needs: flite (voice "slt"; espeak-ng is the fallback) and sox.
# Output: WAV mono 22050 Hz 16-bit, silence trimmed, peak-normalised, short fades.
# Upper- and lower-case letters share one clip (content/audio/voice/letters/A.wav says "ay").
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$root/content/audio/voice"

if command -v flite >/dev/null; then engine=flite; elif command -v espeak-ng >/dev/null; then engine=espeak-ng; else
    echo "need flite or espeak-ng" >&2; exit 1; fi
command -v sox >/dev/null || { echo "need sox" >&2; exit 1; }
# Repeatable dither and noise: rerunning changes no file that did not change.
export SOX_OPTS="-R"
echo "voice engine: $engine"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# say TEXT OUT.wav
say() {
    local text="$1" dest="$2" raw="$work/raw.wav"
    if [[ $engine == flite ]]; then
        # A touch slower than default: clearer for small children.
        flite -voice slt --setf duration_stretch=1.12 -t "$text" -o "$raw"
    else
        espeak-ng -v en-us -s 140 -w "$raw" "$text"
    fi
    mkdir -p "$(dirname "$dest")"
    # Trim at -60 dB so soft onsets ("h", "f") survive; fades stop clicks at the cut points.
    sox "$raw" -c 1 -b 16 "$work/trim.wav" rate -h 22050 \
        silence 1 0.005 0.1% reverse silence 1 0.005 0.1% reverse
    sox "$work/trim.wav" "$dest" norm -1 fade t 0.005 0 0.015
    printf '%-48s %s\n' "${dest#"$root"/}" "$(soxi -D "$dest")s"
}

# Letter names spelled out, so either engine says the name and never a sound or an article.
names=(ay bee see dee ee eff gee aitch eye jay kay el em en oh pee cue ar ess tee you vee "double you" ex why zee)
i=0
for letter in {A..Z}; do
    say "${names[$i]}" "$out/letters/$letter.wav"
    i=$((i + 1))
done

numbers=(one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen
         sixteen seventeen eighteen nineteen twenty)
for n in $(seq 1 20); do
    say "${numbers[$((n - 1))]}" "$out/numbers/$n.wav"
done

while read -r word _picture spoken; do
    [[ -z "$word" || "$word" == \#* ]] && continue
    say "${spoken:-$word}" "$out/words/$word.wav"
done < "$here/words.txt"

say "Great job!"   "$out/praise/great_job.wav"
say "Well done!"   "$out/praise/well_done.wav"
say "Aw-some!"     "$out/praise/awesome.wav"     # "Awesome" alone comes out as "ahsum"
say "Excellent!"   "$out/praise/excellent.wav"
say "You did it!"  "$out/praise/you_did_it.wav"
say "Welcome to A B C Tracing!" "$out/welcome.wav"
