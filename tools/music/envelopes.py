"""Amplitude envelopes and automation curves."""

import numpy as np

from timing import SAMPLE_RATE


def adsr(n, attack, decay, sustain, release, gate):
    """Linear attack, exponential decay to sustain, release after `gate` seconds."""
    t = np.arange(n) / SAMPLE_RATE
    env = np.where(t < attack, t / max(attack, 1e-6),
                   sustain + (1.0 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    released = t >= gate
    if released.any():
        at_gate = env[np.argmax(released)]
        env[released] = at_gate * np.exp(-(t[released] - gate) / max(release, 1e-6))
    return env


def exp_decay(n, seconds):
    return np.exp(-np.arange(n) / (seconds * SAMPLE_RATE))


def fade_edges(signal, fade_in, fade_out):
    """Short linear fades so notes start and stop without clicks."""
    n = len(signal)
    env = np.ones(n)
    a = min(int(fade_in * SAMPLE_RATE), n)
    b = min(int(fade_out * SAMPLE_RATE), n)
    if a:
        env[:a] = np.linspace(0.0, 1.0, a, endpoint=False)
    if b:
        env[n - b:] *= np.linspace(1.0, 0.0, b)
    return signal * (env if signal.ndim == 1 else env[:, None])


def automation(points, n):
    """Per-sample curve through (seconds, value) breakpoints, held at both ends."""
    times, values = zip(*points)
    return np.interp(np.arange(n) / SAMPLE_RATE, times, values)
