#!/usr/bin/env python3
"""Looks at the synthesised sounds without ears: per file its length, peak and RMS level, spectral
centroid, share of energy below 200 Hz and above 4 kHz, clipping, and for loops the jump at the join
against the typical step between samples. With --png DIR it also draws a spectrogram of each file.

Usage: check.py [SOUND_DIR] [--png DIR]
Exits 1 when a file clips, peaks away from -1 dBFS, or a loop has an audible seam.
"""

import argparse
import struct
import sys
import wave
import zlib
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent))
from recipes import SOUNDS  # noqa: E402

DEFAULT_DIR = Path(__file__).resolve().parents[2] / "content" / "sounds"


def read(path):
    with wave.open(str(path), "rb") as f:
        rate, channels = f.getframerate(), f.getnchannels()
        data = np.frombuffer(f.readframes(f.getnframes()), dtype="<i2").astype(float) / 32768.0
    return rate, data.reshape(-1, channels)


def db(x):
    return 20.0 * np.log10(max(x, 1e-9))


def spectrogram(mono, size=512, hop=256):
    frames = [mono[i:i + size] * np.hanning(size) for i in range(0, max(1, len(mono) - size), hop)]
    return np.abs(np.fft.rfft(np.array(frames), axis=1)).T  # frequency rows, time columns


def write_png(path, mono):
    """A grey spectrogram, low frequencies at the bottom, 80 dB of range."""
    decibels = 20 * np.log10(spectrogram(mono) + 1e-9)
    decibels = np.clip((decibels - decibels.max() + 80.0) / 80.0, 0, 1)[::-1]
    pixels = (decibels * 255).astype(np.uint8)
    height, width = pixels.shape
    raw = b"".join(b"\x00" + pixels[row].tobytes() for row in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    Path(path).write_bytes(png)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default=str(DEFAULT_DIR))
    parser.add_argument("--png", default=None)
    args = parser.parse_args()
    folder = Path(args.folder)
    faults, total = [], 0
    print(f"{'file':22} {'sec':>5} {'ch':>2} {'peak':>6} {'rms':>6} {'centroid':>8} {'<200':>5} {'>4k':>5} {'seam':>5}")
    for name, _, loops in SOUNDS:
        path = folder / name
        total += path.stat().st_size
        rate, data = read(path)
        mono = data.mean(axis=1)
        power = np.abs(np.fft.rfft(mono)) ** 2
        freqs = np.fft.rfftfreq(len(mono), 1.0 / rate)
        centroid = np.sum(freqs * power) / np.sum(power)
        low = np.sum(power[freqs < 200]) / np.sum(power)
        high = np.sum(power[freqs > 4000]) / np.sum(power)
        peak = np.max(np.abs(data))
        steps = np.abs(np.diff(data, axis=0))
        seam = np.max(np.abs(data[0] - data[-1])) / (np.percentile(steps, 99) + 1e-9) if loops else 0.0
        print(f"{name:22} {len(data) / rate:5.2f} {data.shape[1]:2} {db(peak):6.1f} {db(np.sqrt(np.mean(data ** 2))):6.1f}"
              f" {centroid:8.0f} {low:5.2f} {high:5.2f} {seam:5.2f}")
        if np.sum(np.abs(data) >= 32767 / 32768) > 0:
            faults.append(f"{name}: clips")
        if abs(db(peak) + 1.0) > 0.2:
            faults.append(f"{name}: peak {db(peak):.1f} dBFS, not -1")
        if loops and seam > 1.0:
            faults.append(f"{name}: the loop's join jumps {seam:.1f}x the largest usual step")
        if args.png:
            Path(args.png).mkdir(parents=True, exist_ok=True)
            write_png(Path(args.png) / (path.stem + ".png"), mono)
    print(f"total {total / 1e6:.2f} MB in {len(SOUNDS)} files")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
