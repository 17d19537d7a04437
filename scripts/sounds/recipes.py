"""One function per sound of the game. Each takes a seeded numpy random generator and returns the samples
(mono: shape (n,); stereo beds: shape (n, 2)). Loops are built circularly so their end meets their start.
"""

import math

import numpy as np

from dsp import (RATE, arc, at, bandpass, convolve, count, decay_env, fade_ends, formants, highpass, lowpass,
                 modes, phase_of, pulses, resonant_peaks, reverb, saturate, saw, segments, sine, strike, svf,
                 svf_loop,
                 times, white, coloured)


# --- footsteps -------------------------------------------------------------------------------------------
# Heel then toe, a few tens of milliseconds apart; each surface has its own body and grit.

def _heel_toe(rng, gap_range):
    gap = rng.uniform(*gap_range)
    return [(0.0, 1.0), (gap, rng.uniform(0.45, 0.7))]


def step_wood(rng):
    n = count(0.42)
    hits = _heel_toe(rng, (0.05, 0.08))
    boards = [(rng.uniform(85, 110), 0.05, 0.45), (rng.uniform(170, 210), 0.04, 0.6),
              (rng.uniform(380, 460), 0.025, 0.35), (rng.uniform(700, 820), 0.015, 0.2)]
    body = strike(n, boards, hits, rng, spread=0.02)
    knock = sum(s * bandpass(white(n, rng), 300, 2500) * decay_env(n, 0.001, 0.012, count(w)) for w, s in hits)
    # A faint creak of the board under the weight.
    creak_n = count(0.18)
    creak = svf(pulses(segments(creak_n, [(0, 60), (0.18, 95)]), creak_n, rng, 0.2), 900, 12)
    creak = at(n, creak * arc(creak_n) * 0.25, count(0.06))
    return fade_ends(reverb(body + 1.2 * knock + creak, rng, 0.12, 0.25))


def step_stone(rng):
    n = count(0.38)
    hits = _heel_toe(rng, (0.04, 0.07))
    click = sum(s * highpass(white(n, rng), 2200) * decay_env(n, 0.0005, 0.008, count(w)) for w, s in hits)
    thud = strike(n, [(rng.uniform(60, 75), 0.035, 1.0), (rng.uniform(140, 170), 0.02, 0.3)], hits, rng)
    grit = bandpass(white(n, rng) * (rng.random(n) < 0.01), 1500, 7000) * decay_env(n, 0.002, 0.06)
    return fade_ends(reverb(0.9 * click + 0.7 * thud + 2.0 * grit, rng, 0.25, 0.35, brightness=6000))


def step_carpet(rng):
    n = count(0.36)
    hits = _heel_toe(rng, (0.07, 0.1))
    muffled = sum(s * lowpass(white(n, rng), 900) * decay_env(n, 0.012, 0.04, count(w)) for w, s in hits)
    thud = strike(n, [(rng.uniform(55, 70), 0.04, 1.0)], hits, rng)
    fibres = bandpass(white(n, rng), 1500, 4000) * decay_env(n, 0.02, 0.05) * 0.08
    return fade_ends(reverb(muffled + 0.2 * thud + fibres, rng, 0.08, 0.12, brightness=2000))


def step_dirt(rng):
    n = count(0.42)
    hits = _heel_toe(rng, (0.06, 0.09))
    grains = np.zeros(n)
    for when, strength in hits:
        for _ in range(int(40 * strength)):
            start = count(when + rng.exponential(0.03))
            length = count(rng.uniform(0.002, 0.008))
            grain = white(length, rng) * np.hanning(length) * rng.uniform(0.3, 1.0) * strength
            grains += at(n, grain, start)
    crunch = bandpass(grains, 800, 5000)
    thud = strike(n, [(rng.uniform(50, 65), 0.05, 1.0), (rng.uniform(120, 150), 0.03, 0.4)], hits, rng)
    return fade_ends(reverb(crunch + 0.6 * thud, rng, 0.1, 0.15, brightness=3000))


# --- the monster -----------------------------------------------------------------------------------------

def breathing(rng):
    """Two slow wet breaths, in and out, with a throat growl on the out-breath; a seamless loop."""
    n = count(6.0)
    t = times(n)
    cycle = 3.0  # seconds per breath: two in the loop
    phase = (t % cycle) / cycle
    inhale = np.where(phase < 0.4, np.clip(np.sin(np.pi * phase / 0.4), 0, 1) ** 1.5, 0.0)
    exhale = np.where(phase >= 0.45, np.sin(np.pi * np.clip((phase - 0.45) / 0.55, 0, 1)) ** 1.2, 0.0)
    air = coloured(n, rng, 0.6)
    drawn = formants(air, [(550, 300, 1.0), (1400, 500, 0.7), (2700, 700, 0.4)]) * inhale
    blown = formants(air, [(380, 250, 1.0), (900, 400, 0.6), (2200, 600, 0.3)]) * exhale
    # The growl: a low, unsteady voice under the out-breath; whole cycles of its wobble in the loop.
    pitch = 52.0 + 6.0 * np.sin(2 * math.pi * t / 3.0) + 3.0 * np.sin(2 * math.pi * t * 7 / 6.0)
    growl = formants(saw(pitch, n, 40), [(300, 200, 1.0), (750, 300, 0.5)])
    rattle = 0.6 + 0.4 * np.sin(2 * math.pi * 29 * t + 2 * np.sin(2 * math.pi * t * 11 / 6.0))
    voice = growl * rattle * exhale ** 2 * 0.5
    wet = bandpass(white(n, rng) * (rng.random(n) < 0.004), 1200, 5000) * (inhale + exhale) * 0.6
    dry = drawn + blown + voice + wet
    return reverb(dry, rng, 0.3, 0.3, brightness=3000, circular=True)


def crawling(rng):
    """Scraping limbs and knocking joints dragged over a floor, in an uneven rhythm; a seamless loop."""
    n = count(4.0)
    out = np.zeros(n)
    when = 0.0
    while when < 4.0:
        length = rng.uniform(0.18, 0.45)
        m = count(length)
        centre = segments(m, [(0, rng.uniform(500, 900)), (length, rng.uniform(1200, 2400))])
        slip = np.cumsum(pulses(rng.uniform(30, 70), m, rng, 0.5)) % 2  # stick-slip of skin on stone
        friction = white(m, rng) * (0.4 + 0.6 * slip)
        scrape = svf(friction, centre, 3.0) * arc(m, 0.7) * rng.uniform(0.5, 1.0)
        knock = modes(count(0.12), [(rng.uniform(250, 420), 0.02, 1.0), (rng.uniform(800, 1300), 0.01, 0.5)])
        piece = np.zeros(m + count(0.12))
        piece[:m] += scrape
        piece[:count(0.12)] += knock * rng.uniform(0.6, 1.2)
        out += np.roll(at(n, piece, 0), count(when))  # wraps round the end: the loop has no seam
        when += rng.uniform(0.2, 0.55)
    thumps = lowpass(out, 200) * 2.0
    return reverb(out + thumps, rng, 0.25, 0.3, brightness=3500, circular=True)


def scream(rng):
    """The big monster's scream: several rough voices gliding up and falling, through open-mouthed
    formants, torn by distortion, in a large space."""
    n = count(2.8)
    t = times(n)
    glide = segments(n, [(0, 150), (0.25, 420), (1.3, 380), (2.2, 210), (2.8, 160)])
    env = segments(n, [(0, 0), (0.08, 0.8), (0.3, 1.0), (1.6, 0.9), (2.5, 0.0), (2.8, 0.0)])
    voices = np.zeros(n)
    for ratio, level in [(1.0, 1.0), (0.5, 0.6), (1.5, 0.35), (1.007, 0.8), (0.993, 0.8)]:
        wobble = 1.0 + 0.02 * np.sin(2 * math.pi * rng.uniform(5, 7) * t) + 0.01 * coloured(n, rng, 2.0)
        voices += level * saw(glide * ratio * wobble, n, 30)
    vowel = formants(voices, [(750, 180, 1.0), (1150, 220, 0.8), (2600, 300, 0.5), (3400, 400, 0.3)])
    breath = formants(white(n, rng), [(1000, 800, 1.0), (3000, 1500, 0.6)]) * 0.15
    torn = saturate((vowel + breath) * env * 3.0, 2.5)
    return fade_ends(reverb(torn, rng, 0.8, 0.45, brightness=5000))


def kill(rng):
    """The catch: a sharp stab of dissonant voices with a sinking boom and a ringing tail."""
    n = count(2.6)
    t = times(n)
    stab = np.zeros(n)
    for semitone in [0, 1, 6, 11, 13]:
        f = 220.0 * 2 ** (semitone / 12.0)
        drop = f * segments(n, [(0, 1.0), (0.15, 1.0), (2.6, 0.85)])
        for detune in (-0.006, 0.0, 0.006):
            stab += saw(drop * (1 + detune), n, 20)
    stab = lowpass(stab, 3500) * decay_env(n, 0.004, 0.6)
    boom = sine(segments(n, [(0, 90), (0.8, 32)]), n) * decay_env(n, 0.002, 0.5) * 2.5
    hit = highpass(white(n, rng), 1500) * decay_env(n, 0.0005, 0.05) * 1.5
    return fade_ends(reverb(saturate(stab * 0.4 + boom * 0.6 + hit, 1.8), rng, 0.9, 0.6, brightness=6000))


def chase_loop(rng):
    """The chase: a heartbeat drum, a low string ostinato on a minor second and a high trembling
    cluster, four seconds at 120 beats a minute, seamless."""
    bpm = 120.0
    beat = 60.0 / bpm
    n = count(8 * beat)
    t = times(n)
    out = np.zeros(n)

    def place(sound, when):  # wraps round the end: the loop has no seam
        out[:] += np.roll(at(n, sound, 0), count(when))

    kick_n = count(0.45)
    kick = sine(segments(kick_n, [(0, 110), (0.08, 48), (0.45, 40)]), kick_n) * decay_env(kick_n, 0.002, 0.14)
    for b in range(8):
        place(kick * 1.2, b * beat)
        place(kick * 0.7, b * beat + beat * 0.3)  # the heartbeat's second thump
    # Sixteenth-note ostinato: root and a minor second above, as rough detuned strings.
    note_n = count(beat / 4)
    pattern = [0, 0, 1, 0, 0, 1, 0, 3, 0, 0, 1, 0, 0, 1, 6, 1] * 2
    for i, semitone in enumerate(pattern):
        f = 110.0 * 2 ** (semitone / 12.0)
        s = sum(saw(f * (1 + d), note_n, 30) for d in (-0.005, 0.0, 0.005))
        s = fade_ends(lowpass(s, 1400) * decay_env(note_n, 0.004, 0.06), 0.0, 0.01) * (1.0 if i % 4 == 0 else 0.6)
        place(s * 0.25, i * beat / 4)
    # High strings trembling on a cluster: whole cycles of the tremolo in the loop.
    # Whole cycles of each tone and of the 12 Hz tremolo in the four seconds.
    cluster = sum(sine(round(f * 8 * beat) / (8 * beat), n) for f in (1046.5, 1108.7, 1174.7)) * (0.5 + 0.5 * np.sin(2 * math.pi * 12.0 * t))
    out += cluster * 0.08
    out += bandpass(white(n, rng), 4000, 9000) * 0.02
    return reverb(out, rng, 0.35, 0.25, brightness=5000, circular=True)


# --- doors, gates, chains ---------------------------------------------------------------------------------

def door_creak(rng):
    """Stick-slip friction of an old hinge: a pulse train gliding in rate through a wooden body."""
    n = count(1.6)
    rate = segments(n, [(0, 35), (0.3, 90), (0.7, 140), (1.0, 70), (1.4, 110), (1.6, 60)])
    rate = rate * (1.0 + 0.05 * coloured(n, rng, 2.0))
    stick = pulses(rate, n, rng, 0.08)
    body = sum(g * svf(stick, f, q) for f, q, g in [(620, 18, 1.0), (1150, 22, 0.7), (1900, 25, 0.45),
                                                    (2900, 30, 0.25)])
    env = segments(n, [(0, 0), (0.1, 0.7), (0.5, 1.0), (1.2, 0.8), (1.5, 0.0), (1.6, 0.0)])
    return fade_ends(reverb(body * env, rng, 0.35, 0.35, brightness=3500))


def door_bang(rng):
    """A heavy door slammed into its frame: a low wooden boom, the latch's rattle and the room after."""
    n = count(1.8)
    wood = modes(n, [(62, 0.14, 1.0), (98, 0.1, 0.8), (155, 0.07, 0.6), (240, 0.05, 0.4), (410, 0.03, 0.3)])
    slap = bandpass(white(n, rng), 200, 3000) * decay_env(n, 0.0005, 0.02)
    latch = strike(n, [(2300, 0.03, 1.0), (3700, 0.02, 0.6), (5200, 0.015, 0.4)],
                   [(0.01, 0.4), (0.05, 0.2), (0.09, 0.1)], rng, 0.03)
    return fade_ends(reverb(saturate(wood + 2.0 * slap + latch, 1.5), rng, 0.6, 0.5, brightness=3000))


_IRON = [(178, 1.4, 1.0), (431, 1.1, 0.8), (779, 0.9, 0.6), (1234, 0.7, 0.5), (1871, 0.5, 0.4),
         (2649, 0.35, 0.3), (3512, 0.25, 0.2)]


def gate_crash(rng):
    """A heavy iron gate thrown open against stone: clanging hits, a low crash and chain jangle."""
    n = count(3.2)
    hits = [(0.0, 1.0), (0.11, 0.6), (0.27, 0.45), (0.5, 0.3)]
    iron = strike(n, _IRON, hits, rng, 0.03)
    crash = lowpass(white(n, rng), 1200) * decay_env(n, 0.001, 0.15) * 2.0
    boom = sine(segments(n, [(0, 70), (0.5, 38)]), n) * decay_env(n, 0.002, 0.35) * 1.5
    jangle = chains(rng)[:n] if n <= count(2.2) else at(n, chains(rng), count(0.2))
    return fade_ends(reverb(saturate(0.5 * iron + crash + boom, 1.4) + 0.4 * jangle, rng, 1.0, 0.55,
                            brightness=5000))


def chains(rng):
    """Chains shaken: bursts of small links clicking against each other."""
    n = count(2.2)
    out = np.zeros(n)
    link = [(2900, 0.03, 1.0), (4300, 0.02, 0.7), (6100, 0.012, 0.5), (1900, 0.04, 0.4)]
    for burst in (0.0, 0.55, 1.2, 1.7):
        for _ in range(rng.integers(12, 22)):
            when = burst + rng.exponential(0.08)
            if when < 2.1:
                detuned = [(f * rng.uniform(0.8, 1.25), d, a) for f, d, a in link]
                piece = modes(count(0.08), detuned) * rng.uniform(0.2, 1.0)
                out += at(n, piece, count(when))
    drag = bandpass(white(n, rng), 2000, 7000) * (np.abs(np.convolve(out, np.ones(400) / 400, "same")) * 4)
    return fade_ends(reverb(out + drag, rng, 0.4, 0.35, brightness=7000))


# --- the player's hands ----------------------------------------------------------------------------------

def pickup(rng):
    """A hand closing on something: a cloth brush and a small knock of the object."""
    n = count(0.3)
    brush = bandpass(white(n, rng), 800, 5000) * arc(n, 2.0) * 0.4
    knock = modes(n, [(620, 0.02, 1.0), (1340, 0.012, 0.5), (2500, 0.008, 0.3)], count(0.12))
    return fade_ends(reverb(brush + knock, rng, 0.1, 0.15))


def throw(rng):
    """A whoosh: air through a band-pass that sweeps up and back as the arm swings."""
    n = count(0.45)
    centre = segments(n, [(0, 300), (0.2, 1800), (0.45, 400)])
    swoosh = svf(white(n, rng), centre, 1.6) * arc(n, 1.5)
    return fade_ends(swoosh + 0.3 * lowpass(white(n, rng), 300) * arc(n, 2.0))


def hide(rng):
    """Squeezing into a wardrobe: cloth rustle and the soft groan of its wood."""
    n = count(0.7)
    t = times(n)
    rustle = bandpass(white(n, rng), 600, 6000) * (0.5 + 0.5 * np.abs(np.sin(2 * math.pi * 6.5 * t)))
    rustle *= arc(n, 0.8)
    groan_n = count(0.4)
    groan = svf(pulses(segments(groan_n, [(0, 40), (0.4, 70)]), groan_n, rng, 0.1), 500, 10) * arc(groan_n)
    return fade_ends(reverb(rustle * 0.6 + at(n, groan * 0.4, count(0.2)), rng, 0.12, 0.2))


def paper(rng):
    """A letter unfolded: crisp crackles over a soft bed of rubbing paper."""
    n = count(0.5)
    bed = bandpass(white(n, rng), 1500, 8000) * 0.15
    crackles = highpass(white(n, rng) * (rng.random(n) < 0.015), 2500) * 2.0
    return fade_ends((bed + crackles) * arc(n, 0.5))


def torch(rng):
    """A torch switch: a two-part plastic click."""
    n = count(0.09)
    first = modes(n, [(3100, 0.004, 1.0), (5300, 0.003, 0.6)]) + highpass(white(n, rng), 3000) * decay_env(
        n, 0.0002, 0.002)
    second = modes(n, [(2400, 0.005, 0.6), (4700, 0.003, 0.4)], count(0.025))
    return fade_ends(first + second)


# --- impacts ---------------------------------------------------------------------------------------------

def impact_wood(rng):
    n = count(0.6)
    body = modes(n, [(140, 0.08, 1.0), (310, 0.05, 0.7), (560, 0.03, 0.5), (990, 0.02, 0.3)])
    knock = bandpass(white(n, rng), 400, 4000) * decay_env(n, 0.0005, 0.015)
    return fade_ends(reverb(body + knock, rng, 0.2, 0.3))


def impact(rng):
    """Something heavy hitting a wooden floor: what dropped items make."""
    n = count(0.6)
    thud = modes(n, [(82, 0.09, 1.0), (170, 0.06, 0.6), (330, 0.03, 0.4)])
    knock = bandpass(white(n, rng), 300, 3000) * decay_env(n, 0.0005, 0.02)
    bounce = modes(n, [(170, 0.03, 0.3), (330, 0.02, 0.2)], count(0.14))
    return fade_ends(reverb(thud + knock + bounce, rng, 0.25, 0.3))


def impact_glass(rng):
    """Glass breaking: a bright clink and a spray of ringing shards."""
    n = count(1.2)
    clink = modes(n, [(2100, 0.3, 1.0), (3350, 0.2, 0.7), (5200, 0.15, 0.5), (7400, 0.1, 0.3)])
    shards = np.zeros(n)
    for _ in range(60):
        when = rng.exponential(0.12) + 0.01
        f = rng.uniform(2500, 9000)
        piece = modes(count(0.15), [(f, rng.uniform(0.02, 0.08), 1.0), (f * 1.6, 0.02, 0.5)])
        shards += at(n, piece * rng.uniform(0.1, 0.6), count(when))
    crack = highpass(white(n, rng), 2000) * decay_env(n, 0.0003, 0.03)
    return fade_ends(reverb(clink * 0.6 + shards + crack, rng, 0.3, 0.3, brightness=9000))


def impact_metal(rng):
    """A metal object on stone: a clang with a long inharmonic ring."""
    n = count(1.4)
    ring = strike(n, [(f * 1.9, d * 0.6, a) for f, d, a in _IRON], [(0.0, 1.0), (0.09, 0.3)], rng, 0.02)
    hit = highpass(white(n, rng), 1500) * decay_env(n, 0.0003, 0.01)
    return fade_ends(reverb(ring + hit, rng, 0.35, 0.35, brightness=7000))


# --- the level's stone works ------------------------------------------------------------------------------

def gargoyle_grind(rng):
    """A stone figure turning on its base: gritty grinding in uneven jerks, ending in a heavy set."""
    n = count(2.4)
    t = times(n)
    jerk = 0.6 + 0.4 * np.sin(2 * math.pi * 3.3 * t + 1.5 * np.sin(2 * math.pi * 0.7 * t))
    stick = (pulses(segments(n, [(0, 12), (1.0, 20), (2.0, 9)]), n, rng, 0.4))
    grit = convolve(stick, np.hanning(count(0.01)))
    grind = bandpass(coloured(n, rng, 1.0) * (0.5 + grit), 150, 2500) * jerk * 2.0
    grind *= segments(n, [(0, 0), (0.15, 1.0), (1.8, 0.9), (2.0, 0.0), (2.4, 0.0)])
    rumble = lowpass(coloured(n, rng, 2.0), 120) * 0.3 * segments(n, [(0, 0), (0.2, 1), (1.9, 1), (2.1, 0)])
    thunk = modes(n, [(55, 0.12, 1.0), (110, 0.08, 0.5), (240, 0.04, 0.3)], count(2.0)) * 0.8
    return fade_ends(reverb(grind + rumble + thunk, rng, 0.7, 0.45, brightness=2500))


def lion_click(rng):
    """A mechanism inside a stone lion: a ratchet of three clicks and a heavy catch."""
    n = count(0.7)
    clicks = strike(n, [(1800, 0.012, 1.0), (3100, 0.008, 0.6), (950, 0.02, 0.5)],
                    [(0.0, 0.6), (0.07, 0.65), (0.14, 0.7)], rng, 0.05)
    catch = modes(n, [(160, 0.06, 1.0), (420, 0.04, 0.6), (1250, 0.02, 0.5)], count(0.26))
    grit = highpass(white(n, rng), 2500) * decay_env(n, 0.0005, 0.008, count(0.26))
    return fade_ends(reverb(clicks + catch + grit, rng, 0.5, 0.45, brightness=4000))


def prisoner_bang(rng):
    """Fists hammering on a cell door: three blows on wood with an iron band rattling in its frame."""
    n = count(1.8)
    blows = [(0.0, 1.0), (0.32, 0.85), (0.58, 1.0)]
    wood = strike(n, [(75, 0.1, 1.0), (130, 0.07, 0.7), (260, 0.04, 0.4)], blows, rng, 0.03)
    rattle = strike(n, [(1450, 0.05, 1.0), (2230, 0.04, 0.6)], [(w + 0.01, s * 0.3) for w, s in blows], rng, 0.05)
    slap = sum(s * bandpass(white(n, rng), 200, 2500) * decay_env(n, 0.0005, 0.02, count(w)) for w, s in blows)
    return fade_ends(reverb(saturate(wood + rattle + slap, 1.6), rng, 0.6, 0.5, brightness=3000))


# --- beds: ambience and the radio ------------------------------------------------------------------------

def _bed(rng, n, root, cutoff, wind_band):
    """One channel of an ambient bed: detuned low voices under a slowly moving filter and wind."""
    t = times(n)
    loop = n / RATE
    voices = np.zeros(n)
    for ratio, level in [(1.0, 1.0), (1.5, 0.4), (2.01, 0.25), (2.99, 0.12)]:
        for detune_cycles in (-1, 0, 1):  # whole cycles of beating over the loop: seamless
            f = root * ratio + detune_cycles / loop
            voices += level * saw(round(f * loop) / loop, n, 12, rng.uniform(0, 2 * math.pi))
    sweep = cutoff * (1.0 + 0.5 * np.sin(2 * math.pi * 2 * t / loop + rng.uniform(0, 6)))
    tone = svf_loop(voices, sweep, 0.9, "low")
    swell = 0.6 + 0.4 * np.sin(2 * math.pi * 3 * t / loop + rng.uniform(0, 6))
    wind = bandpass(coloured(n, rng, 1.0), *wind_band) * swell
    return tone * 0.15 + wind * 0.6


def _stereo_bed(rng, duration, root, cutoff, wind_band, resonances):
    n = count(duration)
    channels = []
    for _ in range(2):
        x = _bed(rng, n, root, cutoff, wind_band)
        x = resonant_peaks(x, resonances)
        channels.append(reverb(x, rng, 1.2, 0.5, brightness=2500, circular=True))
    return np.stack(channels, axis=1)


def drone(rng):
    """The manor's bed: a dark low hum with drafts moving through the rooms; stereo, seamless."""
    return _stereo_bed(rng, 8.0, 55.0, 260.0, (150, 1200), [(330, 20, 2.0), (523, 15, 1.2)])


def drone_deep(rng):
    """The cellar's bed: a sub-bass rumble with far metallic resonances ringing in it; stereo, seamless."""
    return _stereo_bed(rng, 8.0, 36.7, 160.0, (60, 500), [(211, 6, 6.0), (467, 5, 4.0), (733, 4, 3.0)])


def radio(rng):
    """A radio left on between stations: a far, detuned broadcast of music and talk, a heterodyne whistle
    and static; a seamless loop."""
    n = count(6.0)
    t = times(n)
    loop = 6.0
    wow = 1.0 + 0.004 * np.sin(2 * math.pi * t / loop * 5)
    music = sum(sine(f * wow, n) for f in (196.0, 233.1, 293.7, 349.2)) * 0.15
    syllables = np.clip(np.sin(2 * math.pi * t * 4.0 / 1.0 + 3 * np.sin(2 * math.pi * t / loop * 2)), 0, 1)
    voice = formants(saw(130 * (1 + 0.1 * np.sin(2 * math.pi * t * 3 / loop)), n, 30),
                     [(600, 150, 1.0), (1100, 200, 0.7), (2400, 300, 0.4)]) * syllables * 0.5
    # The station drifts in and out of tune: whole cycles over the loop.
    tuning = 0.5 + 0.5 * np.sin(2 * math.pi * 2 * t / loop)
    broadcast = bandpass((music + voice) * tuning, 300, 3400)
    whistle = sine(1800 + 600 * np.sin(2 * math.pi * t / loop), n) * 0.03 * tuning
    static = bandpass(white(n, rng), 200, 6000) * (0.25 + 0.3 * (1 - tuning))
    crackle = highpass(white(n, rng) * (rng.random(n) < 0.002) * 4.0, 1000)
    return saturate(broadcast + whistle + static + crackle, 1.5)


# The shipped files: name, recipe, whether it loops (loops are checked for a seamless join).
SOUNDS = [
    ("step_wood_1.wav", step_wood, False), ("step_wood_2.wav", step_wood, False),
    ("step_wood_3.wav", step_wood, False), ("step_wood_4.wav", step_wood, False),
    ("step_stone_1.wav", step_stone, False), ("step_stone_2.wav", step_stone, False),
    ("step_stone_3.wav", step_stone, False), ("step_stone_4.wav", step_stone, False),
    ("step_carpet_1.wav", step_carpet, False), ("step_carpet_2.wav", step_carpet, False),
    ("step_carpet_3.wav", step_carpet, False),
    ("step_dirt_1.wav", step_dirt, False), ("step_dirt_2.wav", step_dirt, False),
    ("step_dirt_3.wav", step_dirt, False),
    ("breathing.wav", breathing, True),
    ("crawling.wav", crawling, True),
    ("scream.wav", scream, False),
    ("kill.wav", kill, False),
    ("chase_loop.wav", chase_loop, True),
    ("door_creak.wav", door_creak, False),
    ("door_bang.wav", door_bang, False),
    ("gate_crash.wav", gate_crash, False),
    ("chains.wav", chains, False),
    ("pickup.wav", pickup, False),
    ("throw.wav", throw, False),
    ("hide.wav", hide, False),
    ("paper.wav", paper, False),
    ("torch.wav", torch, False),
    ("impact.wav", impact, False),
    ("impact_wood.wav", impact_wood, False),
    ("impact_glass.wav", impact_glass, False),
    ("impact_metal.wav", impact_metal, False),
    ("gargoyle_grind.wav", gargoyle_grind, False),
    ("lion_click.wav", lion_click, False),
    ("prisoner_bang.wav", prisoner_bang, False),
    ("drone.wav", drone, True),
    ("drone_deep.wav", drone_deep, True),
    ("radio.wav", radio, True),
]
