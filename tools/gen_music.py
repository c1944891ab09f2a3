#!/usr/bin/env python3
"""A gentle background loop: soft pad, marimba-like arpeggio and a small bell tune over
C - Am - F - G, then an answering phrase over F - C - Dm - G; eight bars at 96 bpm (20 s), so the tune
does not come round too often.

Every note is written at its time modulo the loop length, so tails that run past the end
come back in at the start: the file loops without a seam. Levelled with tools/level_audio.py (the music's
kind sits well under the voice). Python 3 standard library only.

    python3 tools/gen_music.py [OUT.wav]     (default: content/audio/music/theme.wav)
"""
import math
import os
import sys

import level_audio

RATE = level_audio.RATE
BPM = 96.0
BEAT = 60.0 / BPM
BARS = 8
LENGTH = int(round(BARS * 4 * BEAT * RATE))

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def midi_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def add_note(buf, start_beats, midi, dur, amp, partials, attack, decay):
    """partials: [(multiple, level, extra decay rate)]; decay is seconds to fall by 1/e."""
    f0 = midi_hz(midi)
    start = int(round(start_beats * BEAT * RATE))
    n = int(dur * RATE)
    release = int(0.04 * RATE)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        if i > n - release:
            env *= (n - i) / release
        s = 0.0
        for mult, level, extra in partials:
            s += level * math.exp(-t * extra) * math.sin(2 * math.pi * f0 * mult * t)
        buf[(start + i) % LENGTH] += amp * env * s


MARIMBA = [(1, 1.0, 0.0), (4, 0.18, 18.0), (10, 0.05, 40.0)]
BELL = [(1, 1.0, 0.0), (2, 0.25, 3.0), (3, 0.1, 6.0)]
PAD = [(1, 1.0, 0.0), (2, 0.12, 0.0)]

# (root, chord tones) in MIDI numbers; C4 = 60.
CHORDS = [(48, [60, 64, 67, 72]), (45, [57, 60, 64, 69]), (41, [53, 57, 60, 65]), (43, [55, 59, 62, 67]),
          (41, [53, 57, 60, 65]), (48, [60, 64, 67, 72]), (50, [57, 62, 65, 69]), (43, [55, 59, 62, 67])]
ARP = [0, 1, 2, 3, 2, 1, 2, 1]    # gentle up-and-down eighths
# A small pentatonic tune: (beat within the loop, note, length in beats).
TUNE = [(0, 76, 1.5), (1.5, 79, 0.5), (2, 76, 1), (3, 74, 1),
        (4, 72, 1.5), (5.5, 74, 0.5), (6, 76, 2),
        (8, 77, 1.5), (9.5, 76, 0.5), (10, 74, 1), (11, 72, 1),
        (12, 74, 1.5), (13.5, 76, 0.5), (14, 74, 1), (15, 79, 1),
        # The answer, ending on the dominant so the loop falls back home.
        (16, 72, 1.5), (17.5, 74, 0.5), (18, 76, 1), (19, 77, 1),
        (20, 79, 1.5), (21.5, 76, 0.5), (22, 72, 2),
        (24, 74, 1.5), (25.5, 77, 0.5), (26, 76, 1), (27, 74, 1),
        (28, 71, 1.5), (29.5, 74, 0.5), (30, 79, 2)]


def render():
    buf = [0.0] * LENGTH
    for bar, (root, tones) in enumerate(CHORDS):
        b0 = bar * 4
        for k, idx in enumerate(ARP):
            add_note(buf, b0 + k * 0.5, tones[idx], 0.9, 0.16, MARIMBA, 0.004, 0.28)
        for note in (root, root + 7):
            add_note(buf, b0, note, 4 * BEAT + 0.6, 0.13, PAD, 0.35, 2.5)
    for beat, note, length in TUNE:
        add_note(buf, beat, note, length * BEAT + 0.5, 0.2, BELL, 0.006, 0.45)
    return level_audio.level(buf, "music")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "audio", "music", "theme.wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    level_audio.write(out, render())
    print(f"{out}: {LENGTH / RATE:.2f} s, {os.path.getsize(out)} bytes")


if __name__ == "__main__":
    main()
