#!/bin/sh
# Start-up beside Tux Paint, in one run on one virtual X server (Xvfb, 1280x800): for each app the wall time from
# the process start to its first drawn frame, and its resident memory once it has settled. Median of RUNS starts
# each (default 3), every start cold (a fresh data folder or home).
#   ours          to the main menu's first drawn frame, through the start screen (the logo shows for 2 s)
#   ours direct   --scene MainScene: the start-up work, then the main menu at once
#   Tux Paint     --nosound --windowed --1280x800 --nolockfile, to its window being mapped
# Our first drawn frame is the frame whose trace line says "MainScene" (a scene is drawn in the frame it loads);
# Tux Paint writes no trace, so its window appearing stands for its first frame. Memory: VmRSS after 2 s more.
# Sound: ours on SDL's dummy driver (a device that opens), Tux Paint with --nosound.
#   bench/startup_vs_tuxpaint.sh [APP]       (needs xvfb-run, xdotool, tuxpaint: scripts/deps --bench)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-"$here/build/abc-tracing"}
runs=${RUNS:-3}
for tool in xvfb-run xdotool tuxpaint; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "startup_vs_tuxpaint: $tool is missing (scripts/deps --bench)"; exit 2; }
done
[ -x "$app" ] || { echo "startup_vs_tuxpaint: no app at $app"; exit 2; }

if [ "${STARTUP_BENCH_INNER:-}" != 1 ]; then
    STARTUP_BENCH_INNER=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$app"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One cold start; prints "SECONDS RSS_MB". $1 is how to tell the first frame: "trace" or "window".
measure() {
    how=$1; shift
    home="$work/home-$$-$(now)"; mkdir -p "$home"
    t0=$(now)
    HOME="$home" "$@" >"$home/log" 2>&1 &
    pid=$!
    i=0
    while :; do
        if [ "$how" = trace ]; then
            grep -q '"name":"MainScene"' "$home/trace.jsonl" 2>/dev/null && break
        else
            xdotool search --onlyvisible --class tuxpaint >/dev/null 2>&1 && break
        fi
        i=$((i + 1)); [ $i -lt 3000 ] || { kill "$pid"; echo "startup_vs_tuxpaint: no first frame" >&2; exit 1; }
        sleep 0.005
    done
    t1=$(now)
    sleep 2
    mem=$(rss_mb "$pid")
    # Tux Paint asks before it quits on SIGTERM; whatever is still there a second later is killed.
    kill "$pid"; sleep 1; kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$t0 $t1 $mem" | awk '{ printf "%.3f %s\n", $2 - $1, $3 }'
}

row() {
    name=$1; shift
    : >"$work/rows"
    k=0
    while [ $k -lt "$runs" ]; do "$@" >>"$work/rows"; k=$((k + 1)); done
    secs=$(cut -d' ' -f1 "$work/rows" | median)
    mem=$(cut -d' ' -f2 "$work/rows" | median)
    printf '%-14s %8.3f s %9s MB\n' "$name" "$secs" "$mem"
}

tux() { measure window tuxpaint --nosound --windowed --1280x800 --nolockfile; }

# HOME is set per start inside measure; the app's paths are taken from it there.
ours_start() {
    measure trace sh -c 'SDL_AUDIODRIVER=dummy exec "$0" --data-dir "$HOME/data" --trace "$HOME/trace.jsonl"' "$app"
}
ours_direct() {
    measure trace sh -c 'SDL_AUDIODRIVER=dummy exec "$0" --data-dir "$HOME/data" --trace "$HOME/trace.jsonl" \
        --scene MainScene' "$app"
}

printf '%-14s %10s %12s   (median of %s cold starts, Xvfb 1280x800)\n' app "first frame" "resident" "$runs"
row "ours" ours_start
row "ours direct" ours_direct
row "Tux Paint" tux
