#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ as 16-bit WAV files (mono; stereo for ambience
beds), each normalised to -1 dBFS peak. Every file has its own fixed seed (from its name), so the same
script always writes the same bytes. Run `make sounds` after changing a recipe and commit the results.

Usage: make.py [OUT_DIR] [--only NAME ...]
"""

import argparse
import sys
import wave
import zlib
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
from dsp import RATE  # noqa: E402
from recipes import SOUNDS  # noqa: E402

PEAK = 10 ** (-1.0 / 20.0)  # -1 dBFS
DEFAULT_OUT = Path(__file__).resolve().parents[2] / "content" / "sounds"


def render(name, recipe):
    rng = np.random.default_rng(zlib.crc32(name.encode()))
    samples = np.asarray(recipe(rng), dtype=float)
    return samples * (PEAK / max(np.max(np.abs(samples)), 1e-9))


def write(path, samples):
    frames = np.round(samples * 32767.0).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1 if samples.ndim == 1 else samples.shape[1])
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames.tobytes())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out", nargs="?", default=str(DEFAULT_OUT))
    parser.add_argument("--only", nargs="*", default=None)
    args = parser.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for name, recipe, _ in SOUNDS:
        if args.only and name not in args.only:
            continue
        write(out / name, render(name, recipe))
        print(f"wrote {out / name}")


if __name__ == "__main__":
    main()
