#!/usr/bin/env python3
"""Start-up beside two other children's apps, Tux Paint and GCompris, each on a virtual X server of its own.

    bench/startup_vs_peers.py [--runs N] [--app PATH] [--json FILE]
    (needs Xvfb, tuxpaint, gcompris-qt: scripts/deps --bench)

For every start: a new X server (Xvfb, 1280x800, with its frame buffer in a file, so we see exactly what a
person would), a new process, and the app's home from one earlier unmeasured run (every app's first-run screens
and caches out of the way alike). The frame buffer is sampled every few milliseconds from the process start:
  first frame   the first time the screen is not the empty X screen: the app's window with something drawn
  main screen   ours: the first frame on screen from the one whose trace line says "MainScene" (a scene is
                drawn in the frame it loads);
                the others write no trace: the first frame that already shows their settled screen (90 % of the
                sampled pixels as they are at the end of the watch; Tux Paint shows its splash for about 5 s)
  memory        VmRSS at the end of the watch, split into anonymous memory (the app's own, with any driver's
                heap), file-backed pages (libraries, fonts) and shared memory (the X server's image of the window)
Rows: ours through its one-second logo; ours with --scene MainScene (the start-up work, then the menu at once);
Tux Paint; GCompris. Medians of --runs starts each (default 5). Goals: our main menu within a quarter of Tux
Paint's main screen, our anonymous memory at most 40 MB.
"""
import argparse
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1280, 800
STEP = 16  # sample every 16th pixel of every 16th row: 4,000 points
MATCH = 0.9
WATCH_S = 9.0  # long enough for Tux Paint's splash and two seconds of its main screen
MENU_GOAL_RATIO = 0.25
ANON_GOAL_MB = 40.0


def sample(data):
    f = struct.unpack(">25I", data[:100])
    header, width, height, per_line, colours = f[0], f[4], f[5], f[12], f[19]
    words = memoryview(data)[header + colours * 12:].cast("I")
    step = per_line // 4
    points = []
    for y in range(STEP // 2, height, STEP):
        points.extend(words[y * step + STEP // 2: y * step + width: STEP])
    return tuple(p & 0xFFFFFF for p in points)


def status_mb(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon", "RssFile", "RssShmem"):
                out[key] = int(value.split()[0]) / 1024
    return out


class Screen:
    """A virtual X server whose frame buffer is a file."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="startup-fb-")
        self.display = None
        for n in range(90, 190):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            self.server = subprocess.Popen(
                ["Xvfb", f":{n}", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-fbdir", self.dir, "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and self.server.poll() is None:
                if os.path.exists(f"/tmp/.X11-unix/X{n}") and os.path.exists(self.file()):
                    self.display = f":{n}"
                    return
                time.sleep(0.01)
            self.server.kill()
            self.server.wait()
        raise SystemExit("startup_vs_peers: no X server could be started (is xvfb installed?)")

    def file(self):
        return os.path.join(self.dir, "Xvfb_screen0")

    def grab(self):
        with open(self.file(), "rb") as f:
            return sample(f.read())

    def close(self):
        self.server.kill()
        self.server.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


def watch(command, home, trace=None):
    """One start: (first frame s, main screen s, memory) or None when nothing was drawn."""
    screen = Screen()
    try:
        time.sleep(0.2)  # the server settles its empty screen
        empty = screen.grab()
        env = dict(os.environ, DISPLAY=screen.display, HOME=home, SDL_AUDIODRIVER="dummy")
        if trace and os.path.exists(trace):
            os.remove(trace)
        t0 = time.monotonic()
        proc = subprocess.Popen(command, env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        frames, last, traced = [], empty, None
        while time.monotonic() - t0 < WATCH_S and proc.poll() is None:
            now = time.monotonic() - t0
            frame = screen.grab()
            if frame != last:
                frames.append((now, frame))
                last = frame
            if trace and traced is None and os.path.exists(trace):
                with open(trace) as f:
                    if '"name":"MainScene"' in f.read():
                        traced = now
            time.sleep(0.004)
        memory = status_mb(proc.pid) if proc.poll() is None else {}
        proc.kill()
        proc.wait()
    finally:
        screen.close()
    if not frames:
        return None
    first = frames[0][0]
    if trace:
        # The trace line is written as the frame is made; the screen shows it when it is presented.
        main = next((t for t, _ in frames if traced is not None and t >= traced), traced)
    else:
        final = frames[-1][1]
        main = None
        for t, frame in frames:
            if sum(a == b for a, b in zip(frame, final)) >= MATCH * len(final):
                main = t
                break
    return first, main, memory


def row(name, command, home, runs, trace=None):
    watch(command, home, trace)  # the first run of this home: not measured
    results = [r for r in (watch(command, home, trace) for _ in range(runs)) if r]
    if not results:
        return {"app": name, "runs": 0}

    def med(values):
        values = [v for v in values if v is not None]
        return statistics.median(values) if values else None

    return {
        "app": name,
        "runs": len(results),
        "first_frame_s": med(r[0] for r in results),
        "main_screen_s": med(r[1] for r in results),
        "resident_mb": med(r[2].get("VmRSS") for r in results),
        "anonymous_mb": med(r[2].get("RssAnon") for r in results),
        "file_mb": med(r[2].get("RssFile") for r in results),
        "shared_mb": med(r[2].get("RssShmem") for r in results),
    }


def show(value, unit):
    return f"{value:8.3f} {unit}" if unit == "s" and value is not None else (
        f"{value:7.1f} {unit}" if value is not None else f"{'-':>8} {unit}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=int(os.environ.get("RUNS", "5")))
    parser.add_argument("--app", default=os.path.join(HERE, "build", "abc-tracing"))
    parser.add_argument("--json", help="also write the rows and goals here")
    args = parser.parse_args()
    args.app = os.path.abspath(args.app)  # each app runs in its own home folder
    os.environ["PATH"] += ":/usr/games"
    for tool in ("Xvfb", "tuxpaint", "gcompris-qt"):
        if not shutil.which(tool):
            print(f"startup_vs_peers: {tool} is missing (scripts/deps --bench)")
            return 2
    if not os.access(args.app, os.X_OK):
        print(f"startup_vs_peers: no app at {args.app}")
        return 2

    work = tempfile.mkdtemp(prefix="startup-homes-")
    try:
        homes = {k: os.path.join(work, k) for k in ("ours", "direct", "tuxpaint", "gcompris")}
        for h in homes.values():
            os.makedirs(h)

        def ours(home, *extra):
            return [args.app, "--data-dir", os.path.join(home, "data"), "--trace", os.path.join(home, "trace.jsonl"),
                    *extra]

        rows = [
            row("ours", ours(homes["ours"]), homes["ours"], args.runs, os.path.join(homes["ours"], "trace.jsonl")),
            row("ours direct", ours(homes["direct"], "--scene", "MainScene"), homes["direct"], args.runs,
                os.path.join(homes["direct"], "trace.jsonl")),
            row("Tux Paint", ["tuxpaint", "--nosound", "--windowed", "--1280x800", "--nolockfile"], homes["tuxpaint"],
                args.runs),
            row("GCompris", ["gcompris-qt", "--window", "--mute"], homes["gcompris"], args.runs),
        ]
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"{'app':12} {'first frame':>12} {'main screen':>12} {'resident':>10} {'anonymous':>10} "
          f"{'file-backed':>11} {'shared':>9}   (median of {args.runs} starts, Xvfb {WIDTH}x{HEIGHT})")
    for r in rows:
        print(f"{r['app']:12} {show(r.get('first_frame_s'), 's'):>12} {show(r.get('main_screen_s'), 's'):>12} "
              f"{show(r.get('resident_mb'), 'MB'):>10} {show(r.get('anonymous_mb'), 'MB'):>10} "
              f"{show(r.get('file_mb'), 'MB'):>11} {show(r.get('shared_mb'), 'MB'):>9}")
    ours_row, tux = rows[0], rows[2]
    goals = {}
    if ours_row.get("main_screen_s") and tux.get("main_screen_s"):
        goals["menu_ratio"] = ours_row["main_screen_s"] / tux["main_screen_s"]
    if ours_row.get("anonymous_mb") is not None:
        goals["anonymous_mb"] = ours_row["anonymous_mb"]
    if "menu_ratio" in goals:
        r = goals["menu_ratio"]
        print(f"our main menu / Tux Paint's main screen: {r:.2f} (goal <= {MENU_GOAL_RATIO}: "
              f"{'met' if r <= MENU_GOAL_RATIO else 'MISSED'})")
    if "anonymous_mb" in goals:
        a = goals["anonymous_mb"]
        print(f"our anonymous memory: {a:.1f} MB (goal <= {ANON_GOAL_MB:.0f} MB: "
              f"{'met' if a <= ANON_GOAL_MB else 'MISSED'})")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"rows": rows, "goals": goals}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
