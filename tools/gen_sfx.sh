#!/usr/bin/env bash
# Sound effects, all synthesised with sox (the cheer adds a few voices from flite): soft, short, cheerful,
# never harsh, even the "wrong" ones. Levelled by audio_lib.sh: effects sit just under the voice, the
# looping pencil well under it.
# Needs: sox, python3 (and flite for the cheer). Output: WAV mono 22050 Hz 16-bit in content/audio/sfx/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$root/content/audio/sfx"
mkdir -p "$out"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$here/audio_lib.sh"
fmt=(-r 22050 -c 1 -b 16)

calc() { awk "BEGIN{print $1}"; }

# tone OUT SECONDS FREQ... : a bell-like note, partials mixed to mono, quick attack, long soft decay.
tone() {
    local dest="$1" len="$2"; shift 2
    local tones=() n=0
    for f in "$@"; do tones+=(sine "$f"); n=$((n + 1)); done
    # The first partial carries the pitch; the others only add shimmer.
    local mixlevels="1v1" i
    for ((i = 2; i <= n; i++)); do mixlevels+=",${i}v$(calc "0.35/($i-1)")"; done
    # An exponential fade over twice the length, cut in half, decays like a struck bell (-30 dB at the end).
    local long; long="$(calc "2*$len")"
    sox -n -r 22050 -b 16 "$dest" synth "$long" "${tones[@]}" channels "$n" remix "$mixlevels" \
        fade h 0.006 fade l 0 "$long" "$(calc "$long-0.006")" trim 0 "$len" fade t 0 "$len" 0.03
}

# bell OUT SECONDS FREQ: tone with the octave and twelfth above, the usual chime.
bell() { tone "$1" "$2" "$3" "$(calc "$3*2")" "$(calc "$3*3")"; }

# tail IN OUT SECONDS: fade the last SECONDS out, whatever the length.
fade_tail() { sox "$1" "$2" fade t 0 "$(soxi -D "$1")" "$3"; }

# sequence OUT "START FREQ LEN" ...: bells at their start times, mixed.
sequence() {
    local dest="$1"; shift
    local parts=() k=0 at f len
    for note in "$@"; do
        read -r at f len <<<"$note"
        bell "$work/s$k.wav" "$len" "$f"
        sox "$work/s$k.wav" "$work/sp$k.wav" pad "$at" 0
        parts+=("$work/sp$k.wav")
        k=$((k + 1))
    done
    if (( k == 1 )); then cp "${parts[0]}" "$dest"; else sox -m "${parts[@]}" "$dest"; fi
}

# stroke_complete: a bright two-partial ding (E6 with a soft fifth above).
tone "$work/ding.wav" 0.25 1318.5 1975.5 2637
sox "$work/ding.wav" "$work/stroke.wav" lowpass 6000
finish sfx "$work/stroke.wav" "$out/stroke_complete.wav"

# shape_complete: C5 E5 G5 C6 rising, the last note left to ring.
sequence "$work/jingle.wav" "0 523.25 0.35" "0.14 659.25 0.35" "0.28 783.99 0.35" "0.42 1046.5 0.78"
sox "$work/jingle.wav" "$work/jingle1.wav" reverb 25 50 40
fade_tail "$work/jingle1.wav" "$work/jingle2.wav" 0.15
finish sfx "$work/jingle2.wav" "$out/shape_complete.wav"

# click (every button): a tiny muted tick with a short soft tail, low-passed so it never snaps.
sox -n "${fmt[@]}" "$work/click.wav" synth 0.12 sine 1100-500 fade h 0.002 0.12 0.1 lowpass 2500
finish sfx "$work/click.wav" "$out/click.wav"

# pop (a popup opens): a bubble, a fast upward sine sweep that dies away.
sox -n "${fmt[@]}" "$work/pop.wav" synth 0.12 sine 320-1300 fade p 0.003 0.12 0.1 lowpass 4000
finish sfx "$work/pop.wav" "$out/pop.wav"

# close (a close button): the pop turned round, a soft falling "bloop", lower and rounder than the click.
sox -n "${fmt[@]}" "$work/close.wav" synth 0.15 sine 900-360 fade p 0.004 0.15 0.12 lowpass 3000
finish sfx "$work/close.wav" "$out/close.wav"

# confetti: a soft noise whoosh with a few high twinkles scattered over it.
sox -n "${fmt[@]}" "$work/whoosh.wav" synth 0.7 pinknoise band 2500 1800 highpass 900 fade q 0.25 0.7 0.4 vol 0.5
tw=("$work/whoosh.wav")
k=0
for note in "0.05 2093" "0.16 2637" "0.24 3136" "0.33 2349" "0.42 3520" "0.52 2794"; do
    read -r at f <<<"$note"
    tone "$work/t$k.wav" 0.16 "$f" "$(calc "$f*2")"
    sox "$work/t$k.wav" "${fmt[@]}" "$work/tp$k.wav" vol 0.35 pad "$at" 0
    tw+=("$work/tp$k.wav")
    k=$((k + 1))
done
sox -m "${tw[@]}" "$work/confetti.wav" lowpass 7000
finish sfx "$work/confetti.wav" "$out/confetti.wav"

# swoosh, swoosh2: air moving past, band-limited noise whose pitch bends up (swoosh) or down and quicker
# (swoosh2), swelling in and dying away.
sox -n "${fmt[@]}" "$work/sw1.wav" synth 0.4 pinknoise band 1200 900 bend 0.02,900,0.3 fade q 0.16 0.4 0.22
finish sfx "$work/sw1.wav" "$out/swoosh.wav"
sox -n "${fmt[@]}" "$work/sw2.wav" synth 0.28 pinknoise band 2600 1400 bend 0.02,-800,0.22 fade q 0.08 0.28 0.18
finish sfx "$work/sw2.wav" "$out/swoosh2.wav"

# magical (celebration, pencil chosen): a harp glissando up a pentatonic scale, left to shimmer.
notes=(1046.5 1174.7 1318.5 1568.0 1760.0 2093.0 2349.3 2637.0 3136.0)
gl=()
for k in "${!notes[@]}"; do gl+=("$(calc "$k*0.055") ${notes[$k]} 0.55"); done
sequence "$work/gliss.wav" "${gl[@]}"
sox "$work/gliss.wav" "$work/gliss2.wav" lowpass 8000 pad 0 0.3 reverb 40 50 60
fade_tail "$work/gliss2.wav" "$work/magical.wav" 0.3
finish sfx "$work/magical.wav" "$out/magical.wav"

# win: a small fanfare, G4 C5 E5 short, then a ringing C major chord.
sequence "$work/fan.wav" "0 392.0 0.2" "0.12 523.25 0.2" "0.24 659.25 0.2" \
    "0.38 523.25 1.0" "0.38 659.25 1.0" "0.38 783.99 1.0" "0.38 1046.5 1.0"
sox "$work/fan.wav" "$work/fan2.wav" lowpass 6000 pad 0 0.2 reverb 30 50 50
fade_tail "$work/fan2.wav" "$work/win.wav" 0.3
finish sfx "$work/win.wav" "$out/win.wav"

# correct: two bright notes a fifth apart, "ding-ding".
sequence "$work/ok.wav" "0 1046.5 0.3" "0.11 1568.0 0.45"
sox "$work/ok.wav" "$work/correct.wav" lowpass 7000
finish sfx "$work/correct.wav" "$out/correct.wav"

# wrong1..3: gentle "not quite" sounds, low and soft, no buzzer: a falling minor third, a slow wobble
# down, a muffled double bonk.
sequence "$work/w1.wav" "0 392.0 0.3" "0.2 329.63 0.4"
sox "$work/w1.wav" "$work/wrong1.wav" lowpass 2500
finish sfx "$work/wrong1.wav" "$out/wrong1.wav"
sox -n "${fmt[@]}" "$work/wrong2.wav" synth 0.45 sine 330-190 synth 0.45 sine amod 9 40 \
    fade h 0.01 0.45 0.2 lowpass 1800
finish sfx "$work/wrong2.wav" "$out/wrong2.wav"
sox -n "${fmt[@]}" "$work/bonk.wav" synth 0.16 triangle 240-170 fade p 0.003 0.16 0.14 lowpass 1500
sox "$work/bonk.wav" "$work/bonk2.wav" pitch -300 pad 0.17 0
sox -m "$work/bonk.wav" "$work/bonk2.wav" "$work/wrong3.wav"
finish sfx "$work/wrong3.wav" "$out/wrong3.wav"

# coin: the classic two-step ping, B5 then a ringing E6, with a touch of odd harmonic for sparkle.
tone "$work/c1.wav" 0.08 987.77 2963.3
tone "$work/c2.wav" 0.5 1318.5 3955.5
sox "$work/c1.wav" "$work/c2.wav" "$work/coin.wav" lowpass 7000
finish sfx "$work/coin.wav" "$out/coin.wav"

# reward: a quick arpeggio up two octaves and a shimmering top, longer and grander than "correct".
sequence "$work/arp.wav" "0 523.25 0.4" "0.07 659.25 0.4" "0.14 783.99 0.4" "0.21 1046.5 0.4" \
    "0.28 1318.5 0.4" "0.35 1568.0 0.9" "0.35 2093.0 0.9"
sox "$work/arp.wav" "$work/arp2.wav" lowpass 8000 pad 0 0.2 reverb 35 50 50
fade_tail "$work/arp2.wav" "$work/reward.wav" 0.3
finish sfx "$work/reward.wav" "$out/reward.wav"

# balloon_pop: a short soft-edged burst of noise over a tiny low thump.
sox -n "${fmt[@]}" "$work/burst.wav" synth 0.16 whitenoise vol 0.7 fade p 0.001 0.16 0.155 lowpass 3500 highpass 300
sox -n "${fmt[@]}" "$work/thump.wav" synth 0.07 sine 160-70 fade p 0.002 0.07 0.06 vol 0.6
sox -m "$work/burst.wav" "$work/thump.wav" "$work/balloon.wav"
finish sfx "$work/balloon.wav" "$out/balloon_pop.wav"

# cheer: children's "yay!" (flite voices pitched up, a little apart) over light clapping.
claps=()
k=0
# Clap times and strengths from fixed seeds: the same file on every run.
for at in $(awk 'BEGIN{srand(7); t=0; while (t < 1.3) {print t; t += 0.035 + rand()*0.06}}'); do
    sox -n "${fmt[@]}" "$work/clap$k.wav" synth 0.03 whitenoise band 1500 1000 fade p 0.001 0.03 0.028 \
        vol "$(awk -v s="$k" 'BEGIN{srand(s); print 0.4 + rand()*0.6}')" pad "$at" 0
    claps+=(-v 1 "$work/clap$k.wav")
    k=$((k + 1))
done
sox -m "${claps[@]}" "$work/claps0.wav" norm -8
fade_tail "$work/claps0.wav" "$work/claps.wav" 0.45
yays=(-v 1 "$work/claps.wav")
if command -v flite >/dev/null; then
    k=0
    for v in "slt 700 0" "kal 900 0.06" "slt 500 0.11" "rms 1000 0.04"; do
        read -r voice cents at <<<"$v"
        flite -voice "$voice" -t "Yay!" -o "$work/yay_raw$k.wav" </dev/null
        sox "$work/yay_raw$k.wav" "${fmt[@]}" "$work/yay$k.wav" pitch "$cents" norm -8 silence 1 0.005 -50d pad "$at" 0
        yays+=(-v 1 "$work/yay$k.wav")
        k=$((k + 1))
    done
fi
sox -m "${yays[@]}" "$work/cheer0.wav" pad 0 0.3 reverb 30 50 40
fade_tail "$work/cheer0.wav" "$work/cheer.wav" 0.5
finish sfx "$work/cheer.wav" "$out/cheer.wav"

# pencil: a soft scratch of graphite on paper, looped. 1.6 s of noise with strokes at 5 Hz; its first
# 0.2 s is cross-faded with the 0.2 s that follow the loop's end, so the end runs on into the start.
sox -n "${fmt[@]}" "$work/graphite.wav" synth 1.8 whitenoise vol 0.5 highpass 2200 lowpass 6500 \
    synth 1.8 sine amod 5 35
sox "$work/graphite.wav" "$work/head_in.wav" trim 0 0.2 fade q 0.2
sox "$work/graphite.wav" "$work/head_out.wav" trim 1.6 0.2 fade q 0 0.2 0.2
sox -m -v 1 "$work/head_in.wav" -v 1 "$work/head_out.wav" "$work/head.wav"
sox "$work/graphite.wav" "$work/body.wav" trim 0.2 1.4
sox "$work/head.wav" "$work/body.wav" "$work/pencil.wav"
finish loop "$work/pencil.wav" "$out/pencil.wav"
