#!/usr/bin/env python3
"""Writes the game's short sound effects to assets/sounds/ as small mono WAV files, and its music,
a quiet looping winter tune, as assets/sounds/winter.mp3.

Run once after changing a sound here; the files it writes are committed, so a build needs no
encoder. Every sound is a few hundred milliseconds of soft tones with a short fade-in (no click at
the start) and an exponential fade-out, so that being cut off by a stop or by the next sound never
pops. The output is the same on every run (the noise has a fixed seed).

The tune is MP3 because it is the one compressed format that every phone browser's Web Audio
decodes (Ogg Vorbis is missing from older iPhones) and that SDL_mixer on Debian plays (through
mpg123). Mono at 16 kHz and a low bit rate keep it at a few tens of KB: music-box notes need no
more. It is encoded by LAME (Debian's package "lame"), whose header tells decoders the encoder's
delay and padding so the loop closes without a gap; the notes that ring over the end of the loop
are laid over its start, so it also closes without a jump.
"""

import math
import random
import shutil
import struct
import subprocess
import sys
import tempfile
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


MUSIC_RATE = 16000
MUSIC_PEAK = 0.35  # quiet: the mixers play it lower still, under the effects
BEAT = 60 / 76     # a slow waltz, three beats to the bar

# A minor to its relative major and back: (bass root, chord tones) per bar, in MIDI numbers.
BARS = [
    (45, (57, 60, 64)), (41, (57, 60, 65)), (48, (55, 60, 64)), (43, (55, 59, 62)),
    (45, (57, 60, 64)), (38, (57, 62, 65)), (40, (56, 59, 64)), (45, (57, 60, 64)),
]
# The melody: (bar, beat, MIDI note, beats held), a falling line like snow, answered an octave up.
MELODY = [
    (0, 0, 76, 2), (0, 2, 74, 1), (1, 0, 72, 3),
    (2, 0, 71, 1), (2, 1, 72, 1), (2, 2, 74, 1), (3, 0, 71, 3),
    (4, 0, 76, 1), (4, 1, 79, 1), (4, 2, 76, 1), (5, 0, 77, 2), (5, 2, 74, 1),
    (6, 0, 71, 2), (6, 2, 68, 1), (7, 0, 69, 3),
]


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def bell(freq, length, rate, level):
    """A music-box note: a sine with a bright, fast-dying overtone, at `rate` samples a second."""
    out = []
    n = int(length * rate)
    for i in range(n):
        t = i / rate
        body = math.sin(2 * math.pi * freq * t) * math.exp(-t / (length / 3))
        shine = 0.3 * math.sin(2 * math.pi * freq * 3.01 * t) * math.exp(-t / 0.08)
        attack = min(1.0, t / 0.004)
        tail = min(1.0, (length - t) / 0.02)
        out.append(level * attack * max(0.0, tail) * (body + shine))
    return out


def winter_tune():
    """The loop: bass on the bar's first beat, the chord rocking on the other two, the melody over
    them; every note that rings past the end is folded back onto the start."""
    loop = int(len(BARS) * 3 * BEAT * MUSIC_RATE)
    out = [0.0] * loop
    notes = []
    for bar, (root, chord) in enumerate(BARS):
        start = bar * 3 * BEAT
        notes.append((start, midi(root), 3 * BEAT * 1.2, 0.5))
        for beat in (1, 2):
            for k, note in enumerate(chord):
                notes.append((start + beat * BEAT + k * 0.03, midi(note), BEAT * 1.6, 0.14))
    for bar, beat, note, held in MELODY:
        notes.append(((bar * 3 + beat) * BEAT, midi(note), held * BEAT * 1.5, 0.42))
    for start, freq, length, level in notes:
        offset = int(start * MUSIC_RATE)
        for i, v in enumerate(bell(freq, length, MUSIC_RATE, level)):
            out[(offset + i) % loop] += v
    return out


def normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples) or 1.0
    return [s / top * peak for s in samples]


def write(path, samples, rate=RATE):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


def write_mp3(path, samples):
    if not shutil.which("lame"):
        print(f"{path}: not written, the MP3 encoder is missing (apt-get install lame)", file=sys.stderr)
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "tune.wav"
        write(wav, samples, MUSIC_RATE)
        subprocess.run(["lame", "--quiet", "-m", "m", "--abr", "24", "-q", "2", str(wav), str(path)], check=True)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        write(out / f"{name}.wav", normalise(make()))
        print(out / f"{name}.wav")
    write_mp3(out / "winter.mp3", normalise(winter_tune(), MUSIC_PEAK))
    print(out / "winter.mp3")


if __name__ == "__main__":
    main()
