#!/bin/sh
# Start-up beside two other children's apps, Tux Paint and GCompris, on one virtual X server (Xvfb, 1280x800).
# For each: the wall time from the process start to its window being mapped, to its main menu's first drawn frame,
# and its resident memory once settled (VmRSS, split into anonymous memory and file-backed pages: for us the
# file-backed part is mostly the GL driver's and SDL's libraries). Median of RUNS cold starts each (default 5),
# every start with a fresh home and data folder.
#   ours          the start screen (the logo for 2 s), then the main menu
#   ours direct   --scene MainScene: the start-up work, then the main menu at once
#   Tux Paint     --nosound --windowed --1280x800 --nolockfile
#   GCompris      --window --mute
# Our main menu's first drawn frame is the frame whose trace line says "MainScene" (a scene is drawn in the frame
# it loads). The others write no trace and open on their main screen, so their window being mapped stands for it.
# Memory: /proc status SETTLE seconds (default 2) after the main menu. Sound: ours on SDL's dummy driver.
#   bench/startup_vs_peers.sh [APP]     (needs xvfb-run, xdotool, tuxpaint, gcompris-qt: scripts/deps --bench)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-"$here/build/abc-tracing"}
runs=${RUNS:-5}
settle=${SETTLE:-2}
PATH="$PATH:/usr/games"
for tool in xvfb-run xdotool tuxpaint gcompris-qt; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "startup_vs_peers: $tool is missing (scripts/deps --bench)"; exit 2; }
done
[ -x "$app" ] || { echo "startup_vs_peers: no app at $app"; exit 2; }

if [ "${STARTUP_BENCH_INNER:-}" != 1 ]; then
    STARTUP_BENCH_INNER=1 RUNS=$runs SETTLE=$settle exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$app"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
now() { date +%s.%N; }
status_mb() { awk -v k="$2:" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One cold start of "$@" whose window has WM_CLASS $1; prints "WINDOW_S MENU_S RSS ANON FILE". $2 is how to tell
# the main menu's first frame: "trace" (our trace's MainScene line) or "window" (the window mapped).
measure() {
    class=$1 how=$2; shift 2
    home="$work/home-$$-$(now)"; mkdir -p "$home"
    t0=$(now)
    HOME="$home" "$@" >"$home/log" 2>&1 &
    pid=$!
    tw="" tm=""
    i=0
    while [ -z "$tm" ]; do
        if [ -z "$tw" ] && xdotool search --onlyvisible --class "$class" >/dev/null 2>&1; then
            tw=$(now)
            [ "$how" = window ] && tm=$tw
        fi
        if [ "$how" = trace ] && grep -q '"name":"MainScene"' "$home/trace.jsonl" 2>/dev/null; then tm=$(now); fi
        i=$((i + 1))
        [ $i -lt 3000 ] || { kill "$pid"; echo "startup_vs_peers: no main menu from $*" >&2; exit 1; }
        sleep 0.005
    done
    # The menu can be drawn in the poll that first sees the window.
    [ -n "$tw" ] || tw=$tm
    sleep "$settle"
    mem="$(status_mb "$pid" VmRSS) $(status_mb "$pid" RssAnon) $(status_mb "$pid" RssFile)"
    # Tux Paint asks before it quits on SIGTERM; whatever is still there a second later is killed.
    kill "$pid"; sleep 1; kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$t0 $tw $tm $mem" | awk '{ printf "%.3f %.3f %s %s %s\n", $2 - $1, $3 - $1, $4, $5, $6 }'
}

row() {
    name=$1; shift
    : >"$work/rows"
    k=0
    while [ $k -lt "$runs" ]; do "$@" >>"$work/rows"; k=$((k + 1)); done
    col() { cut -d' ' -f"$1" "$work/rows" | median; }
    printf '%-12s %8.3f s %8.3f s %9s MB %9s MB %9s MB\n' "$name" "$(col 1)" "$(col 2)" "$(col 3)" "$(col 4)" "$(col 5)"
}

# HOME is set per start inside measure; the app's paths are taken from it there.
ours_start() {
    measure abc-tracing trace \
        sh -c 'SDL_AUDIODRIVER=dummy exec "$0" --data-dir "$HOME/data" --trace "$HOME/trace.jsonl"' "$app"
}
ours_direct() {
    measure abc-tracing trace sh -c 'SDL_AUDIODRIVER=dummy exec "$0" --data-dir "$HOME/data" \
        --trace "$HOME/trace.jsonl" --scene MainScene' "$app"
}
tux() { measure tuxpaint window tuxpaint --nosound --windowed --1280x800 --nolockfile; }
gcompris() { measure gcompris-qt window gcompris-qt --window --mute; }

printf '%-12s %10s %10s %12s %12s %12s   (median of %s cold starts, Xvfb 1280x800)\n' \
    app window "main menu" resident anonymous file-backed "$runs"
row "ours" ours_start
row "ours direct" ours_direct
row "Tux Paint" tux
row "GCompris" gcompris
