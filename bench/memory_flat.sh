#!/bin/sh
# Resident memory over a long tracing session: the headless app plays the Game scene from the capital A and traces
# LETTERS letters back to back (default 500, the 26 capitals round and round,
# from the table back to the A after each Z), each whole and then on to the next
# cell. The trace goes through a pipe and is flushed line by line, so reading a shape's "complete" line and then
# the child's /proc status samples VmRSS (and RssAnon) right as that letter is done. Prints every EVERY-th sample
# (default 20) and the growth after the first 20 letters, the figure that must stay under 1 MB.
#   bench/memory_flat.sh [APP]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-"$here/build/abc-tracing"}
letters=${LETTERS:-500}
every=${EVERY:-20}
[ -x "$app" ] || { echo "memory_flat: no app at $app"; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A letter's strokes at 0.3 s each, then the praise, the popup and the next cell's load (about 9.5 s at most).
# After the Z the session ends on the capitals' table, where the A's cell starts the round again.
i=0
while [ $i -lt "$letters" ]; do
    printf 'trace 0.3\nwait 11\n'
    i=$((i + 1))
    [ $((i % 26)) -ne 0 ] || printf 'wait 1\ntap U-1\nwait 2\n'
done >"$work/script"
mkfifo "$work/trace"
"$app" --headless --scene Game --shape UShapesManager:1 --script "$work/script" --data-dir "$work/data" \
    --now 2026-03-02T09:00:00 --trace - >"$work/trace" 2>"$work/stderr" &
pid=$!

kb() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$pid/status" 2>/dev/null; }
n=0
base=""
grep --line-buffered '"ev":"shape"' <"$work/trace" | grep --line-buffered '"action":"complete"' | {
    printf '%7s %-10s %10s %10s\n' letter name "VmRSS KB" "RssAnon KB"
    while IFS= read -r line; do
        rss=$(kb VmRSS); anon=$(kb RssAnon)
        [ -n "$rss" ] || break
        n=$((n + 1))
        name=$(printf '%s' "$line" | sed 's/.*"name":"\([^"]*\)".*/\1/')
        [ $n -eq 20 ] && base=$rss && base_anon=$anon
        if [ $n -eq 1 ] || [ $((n % every)) -eq 0 ]; then printf '%7d %-10s %10s %10s\n' "$n" "$name" "$rss" "$anon"; fi
        last=$rss; last_anon=$anon
    done
    if [ -z "$base" ]; then echo "memory_flat: only $n letters traced"; exit 1; fi
    printf 'letters traced: %d; growth after the first 20: VmRSS %+d KB, RssAnon %+d KB\n' \
        "$n" $((last - base)) $((last_anon - base_anon))
}
wait "$pid" || { echo "memory_flat: the app ended with $?"; cat "$work/stderr"; exit 1; }
