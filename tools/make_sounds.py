#!/usr/bin/env python3
"""Writes the game's short sound effects to assets/sounds/ as small mono WAV files.

Run once after changing a sound here; the files it writes are committed. Every sound is a few
hundred milliseconds of soft tones with a short fade-in (no click at the start) and an
exponential fade-out, so that being cut off by a stop or by the next sound never pops.
The output is the same on every run (the noise has a fixed seed).
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
PEAK = 0.5  # of full scale: effects sit under whatever else the player listens to


def envelope(t, length, attack=0.008, decay=None):
    """Fade-in over `attack` seconds, exponential fade-out, and a last 5 ms ramp to zero."""
    decay = decay or length / 4
    a = min(1.0, t / attack)
    d = math.exp(-t / decay)
    tail = min(1.0, (length - t) / 0.005)
    return a * d * max(0.0, tail)


def tone(freq, length, partials=(1.0, 0.25, 0.08), decay=None, glide=1.0):
    """A soft bell-like note: a sine with a few quiet harmonics; `glide` bends the pitch by the end."""
    out = []
    phase = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        f = freq * (glide ** (t / length))
        phase += 2 * math.pi * f / RATE
        s = sum(w * math.sin(phase * (k + 1)) for k, w in enumerate(partials))
        out.append(s / sum(partials) * envelope(t, length, decay=decay))
    return out


def rest(length):
    return [0.0] * int(length * RATE)


def mix(*parts):
    """Lays (start seconds, samples) pairs over one another."""
    end = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * end
    for start, samples in parts:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            out[offset + i] += s
    return out


def whoosh(length, seed=1):
    """Noise through a low-pass filter whose cut-off rises then falls: a soft page turn."""
    rng = random.Random(seed)
    out = []
    y = 0.0
    n = int(length * RATE)
    for i in range(n):
        t = i / RATE
        sweep = math.sin(math.pi * t / length)  # 0 -> 1 -> 0
        cutoff = 300 + 2200 * sweep
        k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * sweep * min(1.0, (length - t) / 0.01))
    return out


SOUNDS = {
    # An item flies into the bar: two notes going up.
    "pickup": lambda: mix((0.0, tone(660, 0.12)), (0.07, tone(990, 0.16))),
    # An item lands where it belongs: a short low pluck.
    "drop": lambda: tone(392, 0.16, partials=(1.0, 0.4, 0.15), decay=0.04, glide=0.85),
    # An item falls back to the bar: two soft notes going down.
    "miss": lambda: mix((0.0, tone(330, 0.13, decay=0.05)), (0.1, tone(262, 0.2, decay=0.06))),
    # A lock opens: a bright three-note arpeggio.
    "unlock": lambda: mix((0.0, tone(523, 0.22)), (0.08, tone(659, 0.22)), (0.16, tone(784, 0.3))),
    # The curtain goes over to another scene.
    "scene": lambda: whoosh(0.32),
    # A button goes down: a tiny tick.
    "press": lambda: tone(1200, 0.06, partials=(1.0, 0.1), decay=0.015),
    # A dial turns one face on: a dry double click, like a ratchet.
    "dial": lambda: mix((0.0, tone(950, 0.035, partials=(1.0, 0.5), decay=0.008)),
                        (0.03, tone(620, 0.05, partials=(1.0, 0.5), decay=0.01))),
    # A cover or lid lifts: a soft low knock with a breath of air.
    "cover": lambda: mix((0.0, tone(196, 0.14, partials=(1.0, 0.6, 0.3), decay=0.03)), (0.02, whoosh(0.14, seed=2))),
    # A row or column of tiles slides along: a short brush of noise.
    "slide": lambda: whoosh(0.16, seed=3),
    # A button of the button panel goes in: a rounder, lower push than the shell's tick.
    "button": lambda: tone(520, 0.09, partials=(1.0, 0.3, 0.1), decay=0.025, glide=0.9),
}


def normalise(samples):
    top = max(abs(s) for s in samples) or 1.0
    return [s / top * PEAK for s in samples]


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(out / f"{name}.wav", normalise(make()))
        print(out / f"{name}.wav")


if __name__ == "__main__":
    main()
