"""Drum and effect one-shots, rendered once and placed many times.

The cymbals carry partials on the two spectrum bins the picture reads
(about 7.15 kHz and 10.4 kHz) and on their 48 kHz counterparts, so the
hats move those levels.
"""

import numpy as np

from envelopes import exp_decay
from filters import bandpass, highpass, lowpass
from oscillators import sine
from timing import SAMPLE_RATE

MID_BIN_HZ = 83 * SAMPLE_RATE / 512
HIGH_BIN_HZ = 121 * SAMPLE_RATE / 512
# Clusters a few tens of hertz wide sit inside each bin's main lobe and beat
# against each other, which reads as metal rather than as a pure whistle.
METAL_PARTIALS = (
    (MID_BIN_HZ - 70.0, 0.6), (MID_BIN_HZ, 1.0), (MID_BIN_HZ + 55.0, 0.7),
    (HIGH_BIN_HZ - 60.0, 0.2), (HIGH_BIN_HZ, 0.4), (HIGH_BIN_HZ + 75.0, 0.25),
    (83 * 48000 / 512, 0.25), (121 * 48000 / 512, 0.15),
    (5412.0, 0.08), (8268.0, 0.1), (9013.0, 0.08), (12610.0, 0.08), (13720.0, 0.06),
)
# Ride and crash keep only a little on the bins so long tails do not hum.
WASH_PARTIALS = (
    (MID_BIN_HZ, 0.25), (HIGH_BIN_HZ, 0.25), (3150.0, 0.4), (4370.0, 0.5), (5412.0, 0.5),
    (6130.0, 0.4), (8268.0, 0.5), (9013.0, 0.45), (11900.0, 0.3), (12610.0, 0.35), (13720.0, 0.3),
)


def _samples(seconds):
    return int(seconds * SAMPLE_RATE)


def _noise(n, seed):
    return np.random.default_rng(seed).standard_normal(n)


def kick():
    n = _samples(0.42)
    t = np.arange(n) / SAMPLE_RATE
    freq = 52.0 + 150.0 * np.exp(-t / 0.025) + 25.0 * np.exp(-t / 0.12)
    body = sine(freq, n) * np.minimum(1.0, np.exp(-(t - 0.03) / 0.2))
    click = highpass(_noise(n, 11), 2500.0) * exp_decay(n, 0.003) * 0.25
    tail = np.clip((0.42 - t) / 0.05, 0.0, 1.0)
    return np.tanh(1.6 * (body + click)) / np.tanh(1.6) * tail


def clap():
    n = _samples(0.35)
    t = np.arange(n) / SAMPLE_RATE
    noise = bandpass(_noise(n, 21), 900.0, 4200.0)
    env = np.zeros(n)
    for i, start in enumerate((0.0, 0.009, 0.019, 0.03)):
        on = t >= start
        env[on] += np.exp(-(t[on] - start) / (0.006 if i < 3 else 0.11))
    out = noise * env
    return out / np.abs(out).max()


def snare():
    n = _samples(0.3)
    tone = sine(190.0 * (1.0 + 0.3 * exp_decay(n, 0.01)), n) * exp_decay(n, 0.06)
    noise = bandpass(_noise(n, 31), 1200.0, 9000.0) * exp_decay(n, 0.09)
    out = 0.6 * tone + noise / np.abs(noise).max()
    return out / np.abs(out).max()


def _metal(n, seed, decay, noise_mix, partials=METAL_PARTIALS):
    rng = np.random.default_rng(seed)
    t = np.arange(n) / SAMPLE_RATE
    out = np.zeros(n)
    for freq, amp in partials:
        wobble = freq * (1.0 + 0.002 * np.sin(2 * np.pi * rng.uniform(20.0, 40.0) * t))
        out += amp * sine(wobble, n, rng.uniform()) * exp_decay(n, decay * rng.uniform(0.8, 1.2))
    out /= sum(a for _, a in partials)
    hiss = highpass(rng.standard_normal(n), 6500.0, order=4) * exp_decay(n, decay * 0.8)
    out = out + noise_mix * hiss / np.abs(hiss).max()
    attack = np.minimum(1.0, t / 0.0015)
    return out * attack / np.abs(out).max()


def closed_hat(variant=0):
    return _metal(_samples(0.1), 41 + variant, 0.035, 0.2)


def open_hat():
    out = _metal(_samples(0.3), 51, 0.12, 0.6)
    return out * np.clip((0.3 - np.arange(len(out)) / SAMPLE_RATE) / 0.04, 0.0, 1.0)


def ride():
    return _metal(_samples(0.8), 61, 0.3, 0.35, WASH_PARTIALS)


def shaker(variant=0):
    n = _samples(0.08)
    t = np.arange(n) / SAMPLE_RATE
    env = (t / 0.012) * np.exp(1.0 - t / 0.012)
    out = bandpass(_noise(n, 71 + variant), 6000.0, 11500.0) * env
    return out / np.abs(out).max()


def crash():
    n = _samples(2.2)
    noise = highpass(_noise(n, 81), 3500.0) * exp_decay(n, 0.55)
    metal = _metal(n, 82, 0.7, 0.0, WASH_PARTIALS)
    out = noise / np.abs(noise).max() + 0.5 * metal
    return out / np.abs(out).max()


def reverse_crash(seconds):
    out = crash()[: _samples(seconds)][::-1]
    return out * np.linspace(0.0, 1.0, len(out)) ** 2


def tom(pitch_hz):
    n = _samples(0.35)
    t = np.arange(n) / SAMPLE_RATE
    out = sine(pitch_hz * (1.0 + 0.6 * np.exp(-t / 0.03)), n) * exp_decay(n, 0.16)
    return np.tanh(1.3 * out)


def impact():
    """Sub boom with a noise burst: the hit that opens the break."""
    n = _samples(2.0)
    t = np.arange(n) / SAMPLE_RATE
    boom = sine(44.0 + 60.0 * np.exp(-t / 0.08), n) * exp_decay(n, 0.6)
    burst = lowpass(_noise(n, 91), 2500.0) * exp_decay(n, 0.15)
    out = boom + 0.4 * burst / np.abs(burst).max()
    return out / np.abs(out).max()


def riser(seconds, seed):
    """Noise whose band climbs from low to high over `seconds`."""
    n = _samples(seconds)
    ramp = np.linspace(0.0, 1.0, n)
    noise = _noise(n, seed)
    centres = (400.0, 1200.0, 3000.0, 6500.0, 12000.0)
    bands = [bandpass(noise, c / 1.6, min(c * 1.6, 20000.0)) for c in centres]
    position = ramp * (len(centres) - 1)
    out = np.zeros(n)
    for i, band in enumerate(bands):
        weight = np.clip(1.0 - np.abs(position - i), 0.0, 1.0)
        out += band / np.abs(band).max() * weight
    return out * ramp ** 1.5
