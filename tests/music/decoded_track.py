"""The committed track decoded with mpg123 and turned into the picture's levels, once per run."""

import functools
import subprocess

import numpy as np

import monitor
from paths import TRACK

SAMPLE_RATE = 44100


@functools.lru_cache(maxsize=None)
def pcm():
    """Decoded stereo samples scaled to [-1, 1)."""
    raw = subprocess.run(["mpg123", "-q", "-s", str(TRACK)], capture_output=True, check=True).stdout
    return np.frombuffer(raw, dtype="<i2").reshape(-1, 2).astype(np.float32) / 32768.0


@functools.lru_cache(maxsize=None)
def levels():
    return monitor.levels(pcm())


def window_times():
    return monitor.window_seconds(np.arange(len(levels()["bass"])), SAMPLE_RATE)


def between(start, end):
    """Mask of the analysis windows that end inside [start, end) seconds."""
    t = window_times()
    return (t >= start) & (t < end)
