#!/usr/bin/env python3
"""Brings a clip to its kind's loudness: a common RMS level, with peaks held under a ceiling.

Peak normalising alone leaves a soft voice several dB quieter than a loud one; here every clip of a kind
ends at the same RMS. Where that would push peaks over the ceiling, a look-ahead limiter lowers only the
peaks (gain never changes faster than over ~5 ms, so speech stays clean), and the gain step repeats until
the RMS sits on target. Loops are never limited (the limiter does not wrap round); they only get the gain
that meets both the RMS target and the ceiling.

Input and output: WAV, mono, 16-bit, 22050 Hz. Python 3 standard library only; the result is repeatable.

    python3 tools/level_audio.py KIND IN.wav OUT.wav        KIND: voice | sfx | loop | music
"""
import array
import collections
import math
import sys
import wave

RATE = 22050
# kind: (RMS target dBFS, peak ceiling dBFS, may limit). The voice leads; effects sit 3 dB under it, the
# looping pencil and the music well under both so they never cover a prompt.
LEVELS = {
    "voice": (-16.0, -1.0, True),
    "sfx": (-19.0, -3.0, True),
    "loop": (-28.0, -8.0, False),
    "music": (-25.0, -6.0, False),
}
LOOKAHEAD = int(0.005 * RATE)
FULL = 32767.0


def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def sliding_min(r, half):
    """m[i] = min(r[i-half .. i+half]), O(n) with a monotone deque."""
    n = len(r)
    out = [0.0] * n
    q = collections.deque()
    for j in range(n + half):
        if j < n:
            while q and r[q[-1]] >= r[j]:
                q.pop()
            q.append(j)
        i = j - half
        if i < 0:
            continue
        while q[0] < i - half:
            q.popleft()
        out[i] = r[q[0]]
    return out


def limit(x, ceiling):
    """Gain curve = moving average of the sliding minimum of the needed gain over the same window, so at
    every sample the gain is at or below what that sample needs: no sample ends above the ceiling."""
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    m = sliding_min(need, LOOKAHEAD)
    w = 2 * LOOKAHEAD + 1
    pre = [0.0]
    for v in m:
        pre.append(pre[-1] + v)
    n = len(x)
    out = []
    for i in range(n):
        lo, hi = max(0, i - LOOKAHEAD), min(n, i + LOOKAHEAD + 1)
        # Beyond the ends the needed gain is 1, the window's largest possible value.
        avg = (pre[hi] - pre[lo] + (w - (hi - lo))) / w
        out.append(x[i] * min(avg, need[i]))
    return out


def level(x, kind):
    """x: floats in [-1, 1]. Returns the levelled samples."""
    target_db, ceiling_db, may_limit = LEVELS[kind]
    target, ceiling = 10 ** (target_db / 20), 10 ** (ceiling_db / 20)
    if not x or rms(x) == 0.0:
        raise ValueError("silent clip")
    if not may_limit:
        g = min(target / rms(x), ceiling / peak(x))
        return [v * g for v in x]
    for _ in range(12):
        g = target / rms(x)
        x = [v * g for v in x]
        if peak(x) > ceiling:
            x = limit(x, ceiling)
        if abs(db(rms(x)) - target_db) < 0.05:
            break
    return x


def read(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise ValueError(f"{path}: want mono 16-bit {RATE} Hz")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return [v / FULL for v in data]


def write(path, x):
    data = array.array("h", (max(-32768, min(32767, int(round(v * FULL)))) for v in x))
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in LEVELS:
        sys.exit(__doc__)
    kind, src, dest = sys.argv[1:]
    write(dest, level(read(src), kind))


if __name__ == "__main__":
    main()
