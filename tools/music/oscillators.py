"""Band-limited oscillators, vectorised over whole notes."""

import numpy as np

from timing import SAMPLE_RATE


def phase_from_frequency(freq, n, start_phase=0.0):
    """Running phase in cycles for a constant or per-sample frequency."""
    step = np.broadcast_to(np.asarray(freq, dtype=np.float64) / SAMPLE_RATE, (n,))
    return start_phase + np.cumsum(step) - step[0], step


def _poly_blep(phase, step):
    """Residual that removes the aliasing of a saw's reset at phase 0."""
    out = np.zeros_like(phase)
    rising = phase < step
    t = phase[rising] / step[rising]
    out[rising] = t + t - t * t - 1.0
    falling = phase > 1.0 - step
    t = (phase[falling] - 1.0) / step[falling]
    out[falling] = t * t + t + t + 1.0
    return out


def saw(freq, n, start_phase=0.0):
    phase, step = phase_from_frequency(freq, n, start_phase)
    phase = np.mod(phase, 1.0)
    return 2.0 * phase - 1.0 - _poly_blep(phase, step)


def square(freq, n, start_phase=0.0):
    return 0.5 * (saw(freq, n, start_phase) - saw(freq, n, start_phase + 0.5))


def sine(freq, n, start_phase=0.0):
    phase, _ = phase_from_frequency(freq, n, start_phase)
    return np.sin(2.0 * np.pi * phase)


def filtered_saw(freq, n, cutoff, resonance=0.0, poles=2):
    """Additive saw whose harmonics follow a (possibly moving) low-pass cutoff.

    Summing harmonics keeps the tone alias-free and lets the cutoff change per
    sample without a recursive filter.
    """
    count = int(min(SAMPLE_RATE * 0.45 / freq, 60))
    k = np.arange(1, count + 1, dtype=np.float64)[:, None]
    t = np.arange(n) / SAMPLE_RATE
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), (n,))[None, :]
    ratio = k * freq / cutoff
    gain = 1.0 / np.sqrt(1.0 + ratio ** (2 * poles))
    if resonance:
        gain = gain * (1.0 + resonance * np.exp(-8.0 * (ratio - 1.0) ** 2))
    return (np.sin(2.0 * np.pi * freq * k * t) * gain / k).sum(axis=0) * (2.0 / np.pi)
