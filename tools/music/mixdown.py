"""Balances the stems, adds space and pumping, and masters to a safe peak."""

import numpy as np

from filters import highpass
from mixing import limit, ping_pong, reverb, sidechain
from timing import BEAT_SECONDS, SAMPLE_RATE, beat_sample

PEAK_DBFS = -2.0  # leaves room for the MP3 decoder's overshoot below -1 dBFS
LOUDNESS_RMS = 0.26
END_FADE_SECONDS = 0.4

LEVELS = {"drums": 1.0, "bass": 0.55, "sub": 0.5, "pads": 0.5, "pluck": 0.28, "lead": 0.5}
REVERB_SENDS = {"drum_sends": 1.0, "pads": 0.3, "pluck": 0.5, "lead": 0.45}
DUCKED = {"bass": 0.85, "sub": 0.5, "pads": 0.6, "pluck": 0.4, "lead": 0.3}


def mix(stems, kick_beats):
    n = len(stems["drums"])
    duck = sidechain(n, [beat_sample(b) for b in kick_beats], 0.11)[:, None]
    out = np.zeros((n, 2))
    for name, level in LEVELS.items():
        out += stems[name] * level * (1.0 - DUCKED.get(name, 0.0) * duck)
    send = sum(stems[name] * amount * LEVELS.get(name, 1.0) for name, amount in REVERB_SENDS.items())
    out += 0.5 * reverb(send, 2.2, seed=7)
    out += ping_pong(stems["lead"] * LEVELS["lead"] + stems["pluck"] * LEVELS["pluck"] * 0.5,
                     0.75 * BEAT_SECONDS, 0.4, 6)
    return master(out)


def master(x):
    """Remove DC and rumble, limit, set the peak and fade the last tail."""
    x = highpass(x, 24.0)
    x = x - x.mean(axis=0)
    x *= LOUDNESS_RMS / np.sqrt((x ** 2).mean())
    ceiling = 10.0 ** (PEAK_DBFS / 20.0)
    x = limit(x, ceiling)
    x *= ceiling / np.abs(x).max()
    fade = int(END_FADE_SECONDS * SAMPLE_RATE)
    x[-fade:] *= np.linspace(1.0, 0.0, fade)[:, None] ** 2
    return x
