#!/usr/bin/python3
"""Generate resources/skybox_stormydays_large.jpg: the storm sky cross
("IMAGE" 151).

Baseline JPEG, 4096 x 3072, 4:4:4.  A cube cross (see skybox.py for the
faces and the direction of every pixel): a bright blue sky with the sun
and its glare and a few high wisps of cirrus above; below the horizon a sea
of sunlit cloud tops that fades into the haze at the horizon and turns into
dark, churning storm clouds with flickers of lightning towards the downward
face.  The six unused cells are black; the caption is in the two top-right
cells.

Usage: make_sky_storm.py [OUTPUT]   (default: resources/skybox_stormydays_large.jpg)
"""

import math

import numpy as np

import assetlib
import skybox

SEED = 151
_el, _az = math.radians(27.0), math.radians(-58.0)
SUN = np.array([math.sin(_az) * math.cos(_el), math.sin(_el), math.cos(_az) * math.cos(_el)])
SUN_RADIUS = 0.018
CAPTION = [("STORMY DAYS", 150, True), ("day sky  \u00b7  cube cross 4 x 3", 56, False)]

ZENITH = np.array([0.08, 0.25, 0.60])
HORIZON = np.array([0.66, 0.78, 0.92])
HAZE = np.array([0.80, 0.85, 0.92])
SUN_COLOUR = np.array([1.00, 0.96, 0.86])
CLOUD_WHITE = np.array([1.00, 0.98, 0.95])
CLOUD_SHADE = np.array([0.42, 0.50, 0.64])
STORM_TOP = np.array([0.27, 0.29, 0.35])
STORM_DEEP = np.array([0.07, 0.075, 0.10])
LIGHTNING = np.array([0.75, 0.80, 1.00])

NOISE = assetlib.ValueNoise2D(SEED)
NOISE_B = assetlib.ValueNoise2D(SEED + 7)

# lightning flashes inside the storm, as points on the cloud deck (plane units)
_rng = np.random.RandomState(SEED)
FLASHES = np.column_stack([_rng.uniform(-0.6, 0.6, 3), _rng.uniform(-0.6, 0.6, 3),
                           _rng.uniform(0.6, 1.0, 3)])


def colour(c, w):
    return np.asarray(c, dtype=np.float32)[None, None, :] * w[..., None]


def colour1(c, w):
    return np.asarray(c, dtype=np.float32)[None, :] * w[:, None]


def deck_height(qx, qz, foot, storm):
    """Height of the cloud tops, about 0..1: billowy fbm (|noise| per
    octave gives rounded heaps with creases between them)."""
    warp = assetlib.fbm2(NOISE_B, qx * 0.4, qz * 0.4, 3, footprint=foot * 0.4)
    x = qx * 1.6 + 0.8 * warp
    z = qz * 1.6 - 0.5 * warp
    total = np.zeros(qx.shape, dtype=np.float32)
    amp, freq, norm = 1.0, 1.0, 0.0
    ca, sa = np.float32(math.cos(0.6)), np.float32(math.sin(0.6))
    gain = 0.48 + 0.06 * storm
    for o in range(7):
        n = NOISE(x * freq + 3.1 * o, z * freq - 7.7 * o)
        w = 1.0 - assetlib.smoothstep(0.25, 0.75, foot * 1.6 * freq)
        total += amp * (np.abs(n) * w + 0.33 * (1.0 - w))
        norm += amp
        amp = amp * gain
        freq *= 2.0
        x, z = ca * x - sa * z, sa * x + ca * z
    return (total / norm) * 2.2


def sky_above(dx, dy, dz, pix, sang):
    h = np.clip(dy, 0.0, 1.0)
    grad = np.power(1.0 - h, 4.0)
    sky = colour(ZENITH, 1.0 - grad) + colour(HORIZON, grad)
    # Mie glare round the sun, warmer near the horizon
    sky += colour(SUN_COLOUR, 0.55 * np.exp(-sang / 0.09) + 0.22 * np.exp(-sang / 0.45))
    # high cirrus: thin, streaked, on a high layer
    k = 1.0 / (dy + 0.08)
    cx, cz = dx * k * 0.9, dz * k * 0.9
    foot = pix * k * k * 0.9 * 1.4
    streak = assetlib.fbm2(NOISE_B, cx * 0.7 + cz * 0.3, (cz * 0.7 - cx * 0.3) * 4.0, 6,
                           footprint=foot * 4.0)
    shape = assetlib.fbm2(NOISE, cx * 0.8, cz * 0.8, 4, footprint=foot)
    cirrus = np.clip((streak * 0.8 + shape - 0.12) * 2.0, 0.0, 1.0) * 0.55
    cirrus *= assetlib.smoothstep(0.0, 0.12, dy)
    lit = 0.85 + 0.6 * np.exp(-sang / 0.35)
    sky = sky * (1.0 - cirrus[..., None]) + colour(CLOUD_WHITE, lit * cirrus)
    # the sun's disc (over the thin cirrus)
    disc = 1.0 - assetlib.smoothstep(SUN_RADIUS - pix, SUN_RADIUS + pix, sang)
    sky += colour(SUN_COLOUR, disc * 3.0 + 1.2 * np.exp(-sang / 0.025))
    return sky


def cloud_sea(dx, dy, dz, pix, sang):
    """Cloud deck below the eye (only for dy < 0; 1-D arrays)."""
    down = np.maximum(-dy, 1e-4)
    k = 1.0 / (down + 0.012)
    qx, qz = dx * k, dz * k
    foot = pix * k * k * 1.2
    storm = assetlib.smoothstep(0.25, 0.75, down).astype(np.float32)
    # light: slope of the tops along the sun's bearing (two samples)
    sl = math.hypot(SUN[0], SUN[2])
    e = np.float32(0.012)
    h0 = deck_height(qx, qz, foot, storm)
    h1 = deck_height(qx + e * SUN[0] / sl, qz + e * SUN[2] / sl, foot, storm)
    slope = (h1 - h0) / e * (0.045 + 0.02 * storm)
    lam = np.clip(0.62 - 1.6 * slope, 0.0, 1.0)
    # cheap self-shadowing: lower parts of the billows are darker
    occl = np.clip(0.30 + 0.9 * h0, 0.0, 1.0)
    bright = (0.35 + 0.85 * lam) * occl
    col = colour1(CLOUD_SHADE, 1.0 - bright) + colour1(CLOUD_WHITE, bright)
    # sun glint on the deck towards the sun (forward scattering)
    col += colour1(SUN_COLOUR, 0.35 * np.exp(-sang / 0.5) * occl)
    # storm: dark, deep, churning clouds with lightning
    deep = np.clip(1.0 - (h0 - 0.35) * 2.2, 0.0, 1.0)
    storm_col = colour1(STORM_TOP, (0.55 + 0.9 * lam) * occl) * (1.0 - 0.6 * deep[:, None]) + \
        colour1(STORM_DEEP, deep)
    flash = np.zeros_like(h0)
    for fx, fz, power in FLASHES:
        r2 = (qx - fx) ** 2 + (qz - fz) ** 2
        flash += power * (0.5 * np.exp(-r2 / 0.01) + 0.5 * np.exp(-r2 / 0.06))
    storm_col += colour1(LIGHTNING, flash * (0.2 + deep) * 0.8)
    col = col * (1.0 - storm[:, None]) + storm_col * storm[:, None]
    # aerial perspective towards the horizon
    dist = k - 1.0
    fog = 1.0 - np.exp(-np.maximum(dist, 0.0) * 0.045)
    haze = colour1(HAZE, np.ones_like(h0)) + colour1(SUN_COLOUR, 0.25 * np.exp(-sang / 0.45))
    return col * (1.0 - fog[:, None]) + haze * fog[:, None]


def shade(face, dx, dy, dz, pix):
    sdot = dx * SUN[0] + dy * SUN[1] + dz * SUN[2]
    sang = np.arccos(np.clip(sdot, -1.0, 1.0)).astype(np.float32)
    out = np.zeros(dx.shape + (3,), dtype=np.float32)
    above = dy >= -0.004
    below = dy < 0.004
    if above.any():
        out[above] = sky_above(dx[above][None], dy[above][None], dz[above][None],
                               pix[above][None], sang[above][None])[0]
    if below.any():
        sea = cloud_sea(dx[below], dy[below], dz[below], pix[below], sang[below])
        # a soft seam of haze where the deck meets the sky
        w = assetlib.smoothstep(-0.004, 0.004, dy[below])[:, None]
        top = out[below] if above.any() else sea
        out[below] = sea * (1.0 - w) + top * w
    return out


def main():
    out = assetlib.output_path("skybox_stormydays_large.jpg")
    img = skybox.render_cross(shade, CAPTION)
    assetlib.save_jpeg(out, img, quality=90)


if __name__ == "__main__":
    main()
