"""Pitched instruments: each renders one note or chord as an array.

Every note is a pure function of its arguments (random start phases are
seeded by the pitch), so notes are cached: a riff repeats the same few
notes thousands of times.
"""

from functools import lru_cache

import numpy as np

from envelopes import adsr, exp_decay, fade_edges
from oscillators import filtered_saw, saw, sine, square
from timing import SAMPLE_RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def _length(seconds):
    return max(int(seconds * SAMPLE_RATE), 64)


@lru_cache(maxsize=None)
def bass(note, seconds, accent=0.0, acid=False):
    """Saw bass with a plucked filter and a sine underneath for the low end."""
    freq = midi_hz(note)
    n = _length(seconds + 0.03)
    t = np.arange(n) / SAMPLE_RATE
    if acid:
        cutoff = 350.0 + (1400.0 + 2600.0 * accent) * np.exp(-t / 0.09)
        tone = filtered_saw(freq, n, cutoff, resonance=1.8)
    else:
        cutoff = 300.0 + (700.0 + 1500.0 * accent) * np.exp(-t / 0.06)
        tone = filtered_saw(freq, n, cutoff)
    body = 0.75 * tone + 0.8 * sine(freq, n)
    env = adsr(n, 0.002, 0.12, 0.7, 0.02, seconds)
    return fade_edges(body * env, 0.001, 0.004)


@lru_cache(maxsize=None)
def sub(note, seconds):
    """Plain sine bass for breakdowns, where the kick is gone."""
    n = _length(seconds + 0.3)
    env = adsr(n, 0.05, 0.5, 0.85, 0.2, seconds)
    return fade_edges(sine(midi_hz(note), n) * env, 0.001, 0.01)


@lru_cache(maxsize=None)
def pluck(note, seconds):
    freq = midi_hz(note)
    n = _length(min(seconds * 2.0, 0.6))
    t = np.arange(n) / SAMPLE_RATE
    tone = filtered_saw(freq, n, 700.0 + 4500.0 * np.exp(-t / 0.07))
    return fade_edges(tone * exp_decay(n, 0.22), 0.001, 0.02)


@lru_cache(maxsize=None)
def lead(note, seconds):
    """Three detuned saws and a square an octave down, with delayed vibrato."""
    freq = midi_hz(note)
    n = _length(seconds + 0.25)
    t = np.arange(n) / SAMPLE_RATE
    vibrato = 1.0 + 0.006 * np.sin(2 * np.pi * 5.6 * t) * np.clip((t - 0.18) / 0.2, 0.0, 1.0)
    rng = np.random.default_rng(note)
    left = np.zeros(n)
    right = np.zeros(n)
    for cents, pan in ((-9.0, 0.2), (0.0, 0.5), (9.0, 0.8)):
        voice = saw(freq * vibrato * 2.0 ** (cents / 1200.0), n, rng.uniform())
        left += voice * (1.0 - pan)
        right += voice * pan
    low = 0.5 * square(freq * vibrato / 2.0, n, rng.uniform())
    env = adsr(n, 0.006, 0.25, 0.7, 0.08, seconds)
    out = np.stack([left + low, right + low], axis=1) * env[:, None] / 2.0
    return fade_edges(out, 0.001, 0.01)


@lru_cache(maxsize=None)
def pad(notes, seconds):
    """Supersaw chord: five detuned saws per note spread across the stereo field."""
    n = _length(seconds + 0.6)
    rng = np.random.default_rng(notes)
    out = np.zeros((n, 2))
    for note in notes:
        freq = midi_hz(note)
        for cents, pan in ((-15.0, 0.0), (-7.0, 0.75), (0.0, 0.5), (7.0, 0.25), (15.0, 1.0)):
            voice = saw(freq * 2.0 ** (cents / 1200.0), n, rng.uniform())
            out[:, 0] += voice * np.sqrt(1.0 - pan)
            out[:, 1] += voice * np.sqrt(pan)
    env = adsr(n, 0.12, 0.8, 0.8, 0.35, seconds)
    return fade_edges(out * env[:, None] / (3.0 * len(notes)), 0.001, 0.02)
