"""Placing sounds on stereo buses and the shared bus effects."""

import numpy as np
from scipy import signal
from scipy.ndimage import minimum_filter1d, uniform_filter1d

from filters import highpass, lowpass
from timing import SAMPLE_RATE


def new_bus(n):
    return np.zeros((n, 2))


def place(bus, start, sound, gain=1.0, pan=0.5):
    """Add a mono (panned, constant power) or stereo sound at sample `start`."""
    if start >= len(bus):
        return
    cut = max(0, -start)
    sound = sound[cut:len(bus) - start]
    start += cut
    if sound.ndim == 1:
        sound = sound[:, None] * np.array([np.sqrt(1.0 - pan), np.sqrt(pan)])
    bus[start:start + len(sound)] += gain * sound


def sidechain(n, starts, release):
    """0..1 curve that jumps after every kick and decays; buses dip by depth * curve."""
    k = np.arange(int(release * 6 * SAMPLE_RATE)) / SAMPLE_RATE
    kernel = np.minimum(1.0, k / 0.004) * np.exp(-k / release)
    duck = np.zeros(n)
    for start in starts:
        stop = min(n, start + len(kernel))
        if 0 <= start < stop:
            duck[start:stop] = np.maximum(duck[start:stop], kernel[: stop - start])
    return duck


def reverb(send, seconds, seed):
    """Convolution with decaying, darkening stereo noise: a plain hall."""
    n = int(seconds * SAMPLE_RATE)
    rng = np.random.default_rng(seed)
    t = np.arange(n) / SAMPLE_RATE
    decay = np.exp(-6.9 * t / seconds)
    pre_delay = int(0.02 * SAMPLE_RATE)
    ir = rng.standard_normal((n, 2)) * decay[:, None]
    ir = lowpass(ir, 5000.0) * 0.6 + lowpass(ir, 1500.0) * 0.4
    ir = np.concatenate([np.zeros((pre_delay, 2)), highpass(ir, 200.0)])
    ir /= np.sqrt((ir ** 2).sum(axis=0))
    return np.stack([signal.oaconvolve(send[:, c], ir[:, c])[: len(send)] for c in range(2)], axis=1)


def ping_pong(send, delay_seconds, feedback, taps):
    """Echoes that alternate between the channels and darken as they repeat."""
    out = np.zeros_like(send)
    mono = lowpass(send.mean(axis=1), 4000.0)
    step = int(round(delay_seconds * SAMPLE_RATE))
    for i in range(1, taps + 1):
        shift = step * i
        if shift >= len(send):
            break
        out[shift:, i % 2] += mono[: len(send) - shift] * feedback ** i
    return out


def limit(x, ceiling, lookahead=0.004):
    """Brick-wall limiter: the gain at each sample is the minimum needed nearby,
    then averaged, which can only lower it further."""
    width = int(lookahead * SAMPLE_RATE)
    peak = np.abs(x).max(axis=1)
    needed = np.minimum(1.0, ceiling / np.maximum(peak, 1e-12))
    gain = uniform_filter1d(minimum_filter1d(needed, 2 * width + 1), width + 1)
    return x * gain[:, None]
