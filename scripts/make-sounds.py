#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/ as 16-bit mono WAV files.

The sounds are made here rather than recorded so that every byte of the content is our own and can be
remade: the same script gives the same files. Run it after changing a recipe and commit the results.
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "content" / "sounds"


def envelope(i, n, attack=0.005, release=0.2):
    """Linear attack, exponential-ish release: keeps clicks out of the ends."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = math.exp(-t / release) if release > 0 else 1.0
    tail = min(1.0, (n - i) / (RATE * 0.005))  # 5 ms fade at the very end
    return a * r * tail


def lowpass(samples, amount):
    """One-pole low-pass; amount in (0, 1], smaller is darker."""
    out, y = [], 0.0
    for s in samples:
        y += amount * (s - y)
        out.append(y)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def pickup(rng):
    n = int(RATE * 0.18)
    return [envelope(i, n, 0.002, 0.05) * (0.6 * math.sin(2 * math.pi * 880 * i / RATE)
                                           + 0.3 * math.sin(2 * math.pi * 1320 * i / RATE)) for i in range(n)]


def throw(rng):
    n = int(RATE * 0.35)
    raw = noise(n, rng)
    out, y = [], 0.0
    for i, s in enumerate(raw):
        sweep = 0.02 + 0.25 * math.sin(math.pi * i / n)  # filter opens and closes: a whoosh
        y += sweep * (s - y)
        out.append(y * 2.5 * math.sin(math.pi * i / n))
    return out


def impact(rng):
    n = int(RATE * 0.4)
    body = [math.sin(2 * math.pi * (90 - 40 * i / n) * i / RATE) for i in range(n)]
    crack = lowpass(noise(n, rng), 0.3)
    return [envelope(i, n, 0.001, 0.08) * (0.8 * body[i] + 0.5 * crack[i]) for i in range(n)]


def rustle(rng):
    n = int(RATE * 0.6)
    raw = lowpass(noise(n, rng), 0.15)
    return [raw[i] * 1.8 * (0.5 + 0.5 * math.sin(2 * math.pi * 7 * i / RATE)) * envelope(i, n, 0.05, 0.4)
            for i in range(n)]


def paper(rng):
    n = int(RATE * 0.45)
    raw = noise(n, rng)
    out = []
    for i, s in enumerate(raw):
        crackle = 1.0 if rng.random() < 0.02 else 0.25  # sparse loud grains over a soft bed
        out.append(s * crackle * envelope(i, n, 0.01, 0.3))
    return lowpass(out, 0.5)


def click(rng):
    n = int(RATE * 0.06)
    return [envelope(i, n, 0.0005, 0.01) * (math.sin(2 * math.pi * 2200 * i / RATE) + 0.4 * rng.uniform(-1, 1))
            for i in range(n)]


def drone(rng):
    """A seamless two-second loop: whole cycles of each partial, so the end meets the start."""
    n = RATE * 2
    partials = [(55.0, 0.5), (82.5, 0.25), (110.5, 0.15)]
    return [sum(a * math.sin(2 * math.pi * f * i / RATE) for f, a in partials) * 0.6 for i in range(n)]


RECIPES = {
    "pickup.wav": pickup,
    "throw.wav": throw,
    "impact.wav": impact,
    "hide.wav": rustle,
    "paper.wav": paper,
    "torch.wav": click,
    "drone.wav": drone,
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, recipe in RECIPES.items():
        write(OUT / name, recipe(random.Random(name)))
        print(f"wrote {OUT / name}")


if __name__ == "__main__":
    main()
