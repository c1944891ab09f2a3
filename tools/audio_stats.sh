#!/usr/bin/env bash
# What a listener gets from every clip under content/audio: length, peak and RMS (sox stats), one line a
# clip, then per folder the clip count and the spread of RMS and peak. With -s only the summary.
# Needs: sox.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$here/audio_lib.sh"

find "$root/content/audio" -name '*.wav' -print0 | sort -z | while IFS= read -r -d '' f; do report "$f"; done \
    > "$work/lines"
[[ "${1:-}" == -s ]] || cat "$work/lines"
echo
# The folder is the path without its file name; file names may hold spaces, the fields from the right don't.
awk '{
        n = split($0, a, "  *"); rms = a[n - 1]; pk = a[n - 3]; len = a[n - 6]
        dir = $1; sub(/\/[^\/]*$/, "", dir)
        if (!(dir in count)) { order[++dirs] = dir; lo[dir] = hi[dir] = rms; plo[dir] = phi[dir] = pk
                               llo[dir] = lhi[dir] = len }
        count[dir]++
        if (rms < lo[dir]) lo[dir] = rms;  if (rms > hi[dir]) hi[dir] = rms
        if (pk < plo[dir]) plo[dir] = pk;  if (pk > phi[dir]) phi[dir] = pk
        if (len < llo[dir]) llo[dir] = len; if (len > lhi[dir]) lhi[dir] = len
     }
     END {
        printf "%-36s %5s  %-17s  %-17s  %s\n", "folder", "clips", "RMS dBFS", "peak dBFS", "length s"
        for (i = 1; i <= dirs; i++) { d = order[i]
            printf "%-36s %5d  %7.2f .. %6.2f  %7.2f .. %6.2f  %6.3f .. %6.3f\n", d, count[d], lo[d], hi[d],
                   plo[d], phi[d], llo[d], lhi[d] }
     }' "$work/lines"
