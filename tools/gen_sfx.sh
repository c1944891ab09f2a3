#!/usr/bin/env bash
# Sound effects, all synthesised with sox: soft, short, cheerful; peaks at -3 dBFS.
# Needs: sox. Output: WAV mono 22050 Hz 16-bit in content/audio/sfx/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="$root/content/audio/sfx"
mkdir -p "$out"
command -v sox >/dev/null || { echo "need sox" >&2; exit 1; }
# Repeatable dither and noise: rerunning changes no file that did not change.
export SOX_OPTS="-R"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fmt=(-r 22050 -c 1 -b 16)

# tone OUT SECONDS FREQ... : a bell-like note, partials mixed to mono, quick attack, long soft decay.
tone() {
    local dest="$1" len="$2"; shift 2
    local specs=() n=0
    for f in "$@"; do specs+=(sine "$f"); n=$((n + 1)); done
    # The first partial carries the pitch; the others only add shimmer.
    local mixspec="1v1" i
    for ((i = 2; i <= n; i++)); do mixspec+=",${i}v$(awk -v i="$i" 'BEGIN{printf "%.2f", 0.35/(i-1)}')"; done
    # An exponential fade over twice the length, cut in half, decays like a struck bell (-30 dB at the end).
    local long; long="$(awk -v l="$len" 'BEGIN{print 2*l}')"
    sox -n -r 22050 -b 16 "$dest" synth "$long" "${specs[@]}" channels "$n" remix "$mixspec" \
        fade h 0.006 fade l 0 "$long" "$(awk -v l="$long" 'BEGIN{print l-0.006}')" trim 0 "$len" fade t 0 "$len" 0.03
}

report() {
    printf '%-36s %6.3fs  peak %s dBFS\n' "${1#"$root"/}" "$(soxi -D "$1")" \
        "$(sox "$1" -n stats 2>&1 | awk '/Pk lev dB/ {print $4}')"
}

# stroke_complete: a bright two-partial ding (E6 with a soft fifth above).
tone "$work/ding.wav" 0.25 1318.5 1975.5 2637
sox "$work/ding.wav" "${fmt[@]}" "$out/stroke_complete.wav" lowpass 6000 norm -3
report "$out/stroke_complete.wav"

# shape_complete: C5 E5 G5 C6 rising, the last note left to ring.
notes=(523.25 659.25 783.99 1046.5)
starts=(0 0.14 0.28 0.42)
lens=(0.35 0.35 0.35 0.78)
parts=()
for k in 0 1 2 3; do
    f="${notes[$k]}"
    tone "$work/n$k.wav" "${lens[$k]}" "$f" "$(awk -v f="$f" 'BEGIN{print f*2}')" "$(awk -v f="$f" 'BEGIN{print f*3}')"
    sox "$work/n$k.wav" "$work/p$k.wav" pad "${starts[$k]}" 0
    parts+=("$work/p$k.wav")
done
sox -m "${parts[@]}" "$work/jingle.wav"
sox "$work/jingle.wav" "${fmt[@]}" "$out/shape_complete.wav" reverb 25 50 40 fade t 0 1.2 0.15 norm -3
report "$out/shape_complete.wav"

# click: a tiny muted tick, low-passed so it never snaps.
sox -n "${fmt[@]}" "$out/click.wav" synth 0.06 sine 1100-550 fade h 0.002 fade l 0 0.06 0.056 lowpass 2500 norm -3
report "$out/click.wav"

# pop: a bubble, a fast upward sine sweep that dies away.
sox -n "${fmt[@]}" "$work/pop.wav" synth 0.09 sine 320-1300 fade p 0.003 0.09 0.075
sox "$work/pop.wav" "$out/pop.wav" lowpass 4000 norm -3
report "$out/pop.wav"

# confetti: a soft noise whoosh with a few high twinkles scattered over it.
sox -n "${fmt[@]}" "$work/whoosh.wav" synth 0.7 pinknoise band 2500 1800 highpass 900 fade q 0.25 0.7 0.4 vol 0.5
tw=("$work/whoosh.wav")
k=0
for note in "0.05 2093" "0.16 2637" "0.24 3136" "0.33 2349" "0.42 3520" "0.52 2794"; do
    read -r at f <<<"$note"
    tone "$work/t$k.wav" 0.16 "$f" "$(awk -v f="$f" 'BEGIN{print f*2}')"
    sox "$work/t$k.wav" "${fmt[@]}" "$work/tp$k.wav" vol 0.35 pad "$at" 0
    tw+=("$work/tp$k.wav")
    k=$((k + 1))
done
sox -m "${tw[@]}" "$work/confetti.wav"
sox "$work/confetti.wav" "${fmt[@]}" "$out/confetti.wav" lowpass 7000 norm -3
report "$out/confetti.wav"
