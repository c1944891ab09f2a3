# Shared by the audio generators (source it; needs $here, $root and a scratch folder $work).
# Every clip leaves through finish(), so all share one format, one trim rule and one loudness rule.
command -v sox >/dev/null || { echo "need sox" >&2; exit 1; }
command -v python3 >/dev/null || { echo "need python3" >&2; exit 1; }
# Repeatable dither and noise: rerunning changes no file that did not change.
export SOX_OPTS="-R"

# finish KIND IN OUT.wav: mono 22050 Hz 16-bit, levelled for KIND (voice, sfx, loop, music; see
# level_audio.py). Voices and effects lose leading and trailing silence after peak normalising: voices
# below -45 dB (the synthesiser's noise floor; soft onsets such as "h" and "f" stay above it), effects,
# which have no noise floor, below -60 dB so their decays ring out. Short fades stop clicks at the cuts.
# Loops and music keep every sample, or they would no longer join.
finish() {
    local kind="$1" src="$2" dest="$3" tmp="$work/finish.wav"
    mkdir -p "$(dirname "$dest")"
    case "$kind" in
        voice|sfx)
            local floor=-45d
            [[ $kind == sfx ]] && floor=-60d
            # Two passes: the fade-out needs the trimmed length.
            sox "$src" -c 1 -b 16 "$work/trim.wav" rate -h 22050 norm -1 \
                silence 1 0.005 "$floor" reverse silence 1 0.005 "$floor" reverse
            sox "$work/trim.wav" "$tmp" fade t 0.005 0 0.015 ;;
        loop|music)
            sox "$src" -c 1 -b 16 "$tmp" rate -h 22050 ;;
        *) echo "finish: unknown kind $kind" >&2; exit 1 ;;
    esac
    python3 "$here/level_audio.py" "$kind" "$tmp" "$dest"
    report "$dest"
}

# report FILE.wav: one line of what a listener gets: length, peak and RMS level.
report() {
    sox "$1" -n stats 2>&1 | awk -v f="${1#"$root"/}" '
        /^Pk lev dB/  { pk = $4 }
        /^RMS lev dB/ { rms = $4 }
        /^Length s/   { len = $3 }
        END { printf "%-52s %7.3f s  peak %6.2f  RMS %6.2f dBFS\n", f, len, pk, rms }'
}
