#!/usr/bin/env python3
"""Prints the benchmark figures beside their goals, from abc-bench's JSON output.

    ./build/abc-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=json --benchmark_out=build/bench.json
    bench/summary.py build/bench.json [build/startup.json]

The second file, when there, is bench/startup_vs_peers.py's --json output: our main menu against Tux Paint's main
screen, and our anonymous memory.

Each goal names a benchmark, the figure taken from it (its median time, or a counter of its median row) and the
limit. A benchmark that did not run shows as "not run"; the exit status is 1 when a figure that ran misses its
goal, so a script can tell.
"""
import json
import sys

UNIT_SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}  # to milliseconds

# (what, benchmark, figure: "time" or a counter, unit of the figure as printed, goal, scale from the figure)
GOALS = [
    ("Playground frame, software renderer 1280x800", "BM_RenderPlaygroundSoftware", "median_ms", "ms", 4.0, 1),
    ("Busy scene frame, software renderer", "BM_RenderBusySoftware", "median_ms", "ms", 4.0, 1),
    ("Table in motion, software renderer", "BM_TableSwipeRenderSoftware", "median_ms", "ms", 4.0, 1),
    ("Tracing finale with confetti, software renderer", "BM_GameFinaleSoftware", "median_ms", "ms", 4.0, 1),
    ("Tracing finale, frames of the praise popup", "BM_GameFinaleSoftware", "praise_median_ms", "ms", 4.0, 1),
    ("Hold gate over the advert over Game, software", "BM_GameHoldGateSoftware", "median_ms", "ms", 4.0, 1),
    ("Reset question over Game, software renderer", "BM_GameResetQuestionSoftware", "median_ms", "ms", 4.0, 1),
    ("Worksheet being painted, software renderer", "BM_WorksheetPaintSoftware", "median_ms", "ms", 4.0, 1),
    ("Tracing frame logic, 26 letters (median)", "BM_GameSessionUpperCase", "frame_median_us", "us", 55.0, 1),
    ("Tracing frame logic, 26 letters (p99)", "BM_GameSessionUpperCase", "frame_p99_us", "us", 500.0, 1),
    ("Scene reload to the next cell (worst)", "BM_GameSessionUpperCase", "reload_max_us", "ms", 5.0, 1e-3),
    ("Slowest frame while the content loads cold", "BM_ColdContentFrames", "max_frame_ms", "ms", 16.0, 1),
    ("Paint work of a frame, 40 px brush at 2000 px/s", "BM_PaintStrokeFrame", "time", "ms", 2.0, 1),
    ("Bucket fill of the largest region", "BM_PaintFloodFillLargestRegion", "time", "ms", 10.0, 1),
    ("One tween, ours (tweeny's is the limit)", "TweenFloatOurs", "per_tween", "ns", None, 1e9),
    ("A frame with 100,000 idle routines", "BM_FrameWith100kIdleRoutines", "time", "us", 0.04, 1e3),
]


def median_rows(data):
    rows = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"]).split("/")[0]
        rows.setdefault(name, b)  # the median row when repeated, else the single run
    return rows


def figure(row, which, scale):
    if which == "time":
        return row["real_time"] * UNIT_SCALE[row["time_unit"]] * scale
    if which not in row:
        return None
    return row[which] * scale


STARTUP_GOALS = [
    ("Main menu, as a share of Tux Paint's main screen", "menu_ratio", "", 0.25),
    ("Our anonymous memory on the main menu", "anonymous_mb", "MB", 40.0),
]


def startup_lines(path):
    """Rows for the start-up figures; None when they were not measured."""
    try:
        with open(path) as f:
            goals = json.load(f).get("goals", {})
    except (OSError, ValueError):
        return None
    return [(what, goals.get(key), unit, goal) for what, key, unit, goal in STARTUP_GOALS]


def main(path, startup_path=None):
    with open(path) as f:
        rows = median_rows(json.load(f))
    tweeny = rows.get("TweenFloatTweeny")
    missed = False
    print(f"{'figure':52} {'value':>12} {'goal':>12}  ")
    for what, bench, which, unit, goal, scale in GOALS:
        row = rows.get(bench)
        value = figure(row, which, scale) if row else None
        if goal is None and tweeny is not None:
            goal = figure(tweeny, which, scale)
        if value is None:
            print(f"{what:52} {'not run':>12} {'' if goal is None else f'{goal:.3g} {unit}':>12}")
            continue
        ok = goal is None or value <= goal
        missed |= not ok
        goal_text = "" if goal is None else f"<= {goal:.3g} {unit}"
        print(f"{what:52} {value:>9.3g} {unit:2} {goal_text:>12}  {'met' if ok else 'MISSED'}")
    startup = startup_lines(startup_path) if startup_path else None
    for what, value, unit, goal in startup or [(w, None, u, g) for w, _, u, g in STARTUP_GOALS]:
        if value is None:
            print(f"{what:52} {'not run':>12} {f'{goal:.3g} {unit}':>12}")
            continue
        ok = value <= goal
        missed |= not ok
        print(f"{what:52} {value:>9.3g} {unit:2} {f'<= {goal:.3g} {unit}':>12}  {'met' if ok else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "build/bench.json", sys.argv[2] if len(sys.argv) > 2 else None))
