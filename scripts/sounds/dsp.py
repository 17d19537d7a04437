"""Signal building blocks for the sound recipes: noise, oscillators, filters, envelopes, modal resonators
and reverb, all on numpy float arrays at one sample rate.

Static filters work in the frequency domain and are circular, so a loop filtered whole stays seamless;
time-varying filters run sample by sample.
"""

import math

import numpy as np

RATE = 32000


def seconds(n):
    return n / RATE


def count(duration):
    return int(round(duration * RATE))


def times(n):
    return np.arange(n) / RATE


# --- sources ---------------------------------------------------------------------------------------------

def white(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def coloured(n, rng, slope):
    """Noise whose power falls by `slope` (1: pink, 2: brown) per octave doubling, circular."""
    spectrum = np.fft.rfft(rng.standard_normal(n))
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    freqs[0] = freqs[1]
    spectrum *= freqs ** (-slope / 2.0)
    out = np.fft.irfft(spectrum, n)
    return out / (np.max(np.abs(out)) + 1e-12)


def phase_of(freq, n):
    """Running phase (radians) of a frequency that may change every sample."""
    freq = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2.0 * math.pi * np.cumsum(freq) / RATE


def sine(freq, n, phase=0.0):
    return np.sin(phase_of(freq, n) + phase)


def saw(freq, n, harmonics=24, phase=0.0):
    """A band-limited sawtooth from its first harmonics (no aliasing at the low pitches it is used for)."""
    p = phase_of(freq, n) + phase
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        out += np.sin(k * p) / k
    return out * (2.0 / math.pi)


def pulses(rate, n, rng, jitter=0.0):
    """Unit impulses at `rate` per second (may vary per sample), each interval jittered by `jitter`."""
    rate = np.broadcast_to(np.asarray(rate, dtype=float), (n,))
    out = np.zeros(n)
    i = 0.0
    while True:
        idx = int(i)
        if idx >= n:
            return out
        out[idx] = 1.0
        i += RATE / max(rate[idx], 1e-3) * (1.0 + jitter * rng.uniform(-1.0, 1.0))


# --- filters ---------------------------------------------------------------------------------------------

def shape_spectrum(x, gain_of_freq):
    """Filters `x` circularly by the magnitude response `gain_of_freq(freqs)` (zero phase)."""
    n = len(x)
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    return np.fft.irfft(np.fft.rfft(x) * gain_of_freq(freqs), n)


def lowpass(x, cutoff, order=2):
    return shape_spectrum(x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)))


def highpass(x, cutoff, order=2):
    return shape_spectrum(x, lambda f: 1.0 / np.sqrt(1.0 + (cutoff / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, low, high, order=2):
    return highpass(lowpass(x, high, order), low, order)


def resonant_peaks(x, peaks):
    """Adds resonances: `peaks` is a list of (frequency, bandwidth Hz, gain); the dry signal passes too."""
    def response(f):
        g = np.ones_like(f)
        for centre, width, gain in peaks:
            g += gain / (1.0 + ((f - centre) / (width / 2.0)) ** 2)
        return g
    return shape_spectrum(x, response)


def formants(x, peaks):
    """Only the resonances of `peaks` (frequency, bandwidth, gain), as a vocal tract passes them."""
    def response(f):
        g = np.zeros_like(f)
        for centre, width, gain in peaks:
            g += gain / (1.0 + ((f - centre) / (width / 2.0)) ** 2)
        return g
    return shape_spectrum(x, response)


def svf(x, cutoff, q, mode="band"):
    """A state-variable filter whose cutoff (Hz) may change every sample: band, low or high output."""
    n = len(x)
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    g = np.tan(np.pi * np.clip(cutoff, 10.0, RATE * 0.45) / RATE)
    k = 1.0 / q
    out = np.empty(n)
    ic1 = ic2 = 0.0
    for i in range(n):
        gi = g[i]
        a1 = 1.0 / (1.0 + gi * (gi + k))
        v3 = x[i] - ic2
        v1 = a1 * ic1 + gi * a1 * v3
        v2 = ic2 + gi * v1
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        out[i] = v1 if mode == "band" else v2 if mode == "low" else x[i] - k * v1 - v2
    return out


def svf_loop(x, cutoff, q, mode="band"):
    """`svf` over a loop: run twice round it, keeping the second pass, so the filter's state where the
    loop ends is the state it starts with."""
    n = len(x)
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), (n,))
    return svf(np.concatenate([x, x]), np.concatenate([cutoff, cutoff]), q, mode)[n:]


def modes(n, partials, start=0):
    """Struck resonances: `partials` is a list of (frequency, decay seconds, amplitude), starting at
    sample `start`. What wood, metal and glass sound like when hit."""
    t = times(n - start)
    out = np.zeros(n)
    for freq, decay, amp in partials:
        out[start:] += amp * np.sin(2.0 * math.pi * freq * t) * np.exp(-t / decay)
    return out


def strike(n, partials, at, rng, spread=0.01):
    """`modes` struck at each time of `at` (seconds, with strength), each hit slightly detuned."""
    out = np.zeros(n)
    for when, strength in at:
        detuned = [(f * (1.0 + spread * rng.uniform(-1, 1)), d, a) for f, d, a in partials]
        out += strength * modes(n, detuned, min(n - 1, count(when)))
    return out


def convolve(x, kernel, circular=False):
    """Linear convolution through the FFT; `circular` wraps the tail onto the start (for loops)."""
    if circular:
        n = len(x)
        k = np.zeros(n)
        m = min(n, len(kernel))
        k[:m] = kernel[:m]
        if len(kernel) > n:  # a tail longer than the loop folds round more than once
            for start in range(n, len(kernel), n):
                piece = kernel[start:start + n]
                k[:len(piece)] += piece
        return np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(k), n)
    size = len(x) + len(kernel) - 1
    fft_size = 1 << (size - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, fft_size) * np.fft.rfft(kernel, fft_size), fft_size)
    return y[:len(x)]


def reverb_tail(duration, rng, decay, brightness=4000.0, predelay=0.01):
    """An impulse response: decaying noise that darkens as it fades, after a short gap."""
    n = count(duration)
    t = times(n)
    bright = lowpass(white(n, rng), brightness) * np.exp(-t / (decay * 0.5))
    dark = lowpass(white(n, rng), brightness * 0.25) * np.exp(-t / decay)
    ir = bright + dark
    ir[:count(predelay)] = 0.0
    return ir / (np.sqrt(np.sum(ir ** 2)) + 1e-12)


def reverb(x, rng, decay, mix, brightness=4000.0, circular=False):
    """`x` in a room: dry plus `mix` of a tail `decay` seconds long (to -9 dB; rings about 4× that)."""
    wet = convolve(x, reverb_tail(decay * 4.0, rng, decay, brightness), circular)
    dry_level = np.sqrt(np.mean(x ** 2)) + 1e-12
    wet_level = np.sqrt(np.mean(wet ** 2)) + 1e-12
    return x + mix * wet * (dry_level / wet_level)


def saturate(x, drive):
    return np.tanh(drive * x) / math.tanh(drive)


# --- envelopes -------------------------------------------------------------------------------------------

def decay_env(n, attack, decay, start=0):
    """Rises linearly over `attack`, then falls exponentially with time constant `decay`, from `start`."""
    t = times(n) - seconds(start)
    env = np.where(t < 0, 0.0, np.where(t < attack, t / max(attack, 1e-6), np.exp(-(t - attack) / decay)))
    return env


def arc(n, power=1.0):
    """Zero at both ends, one in the middle: a half sine raised to `power`."""
    return np.clip(np.sin(np.pi * np.arange(n) / max(n - 1, 1)), 0.0, 1.0) ** power


def segments(n, points):
    """Piecewise linear over (seconds, value) points; holds the last value."""
    when = [p[0] * RATE for p in points]
    return np.interp(np.arange(n), when, [p[1] for p in points])


def fade_ends(x, fade_in=0.002, fade_out=0.01):
    """Keeps clicks out of a one-shot's ends."""
    x = x.copy()
    a, b = count(fade_in), count(fade_out)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        x[-b:] *= np.linspace(1.0, 0.0, b)
    return x


def at(n, sound, start):
    """`sound` placed into silence of length `n` from sample `start` (cut at the end)."""
    out = np.zeros(n)
    end = min(n, start + len(sound))
    if start < n:
        out[start:end] = sound[:end - start]
    return out
