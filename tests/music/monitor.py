"""The picture's audio levels, computed the way the demo's spectrum monitor does:
512-frame windows of the channel average, symmetric Blackman window,
magnitude / 512, each bin moved halfway towards the new window's value."""

import numpy as np

WINDOW = 512
LEVEL_BINS = {"bass": (1, 5.0), "mid": (83, 7.0), "high": (121, 20.0)}


def blackman():
    i = np.arange(WINDOW)
    return 0.42 - 0.5 * np.cos(2 * np.pi * i / (WINDOW - 1)) + 0.08 * np.cos(4 * np.pi * i / (WINDOW - 1))


def levels(stereo):
    """Level per consecutive window: dict name -> float32 array."""
    mono = np.asarray(stereo, dtype=np.float32).mean(axis=1)
    count = len(mono) // WINDOW
    frames = mono[: count * WINDOW].reshape(count, WINDOW) * blackman().astype(np.float32)
    magnitude = (np.abs(np.fft.rfft(frames, axis=1)) / WINDOW).astype(np.float32)
    smoothed = np.empty_like(magnitude)
    previous = np.zeros(magnitude.shape[1], dtype=np.float32)
    for i, row in enumerate(magnitude):
        previous = np.float32(0.5) * previous + np.float32(0.5) * row
        smoothed[i] = previous
    return {name: smoothed[:, k] * np.float32(factor) for name, (k, factor) in LEVEL_BINS.items()}


def window_seconds(index, sample_rate=44100):
    return (index + 1) * WINDOW / sample_rate
