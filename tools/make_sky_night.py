#!/usr/bin/python3
"""Generate resources/skybox_grimmnight_large.jpg: the night sky cross
("IMAGE" 138).

Baseline JPEG, 4096 x 3072, 4:4:4.  A cube cross (see skybox.py for the
faces and the direction of every pixel): a deep blue night sky full of
stars, drifting clouds on a cloud layer that recedes to the horizon, a
bright moon low above the horizon with a halo and moonlit cloud edges, and
darkness below: a black sea with a faint glitter path under the moon.  The
six unused cells are black; the caption is in the two top-right cells.

Usage: make_sky_night.py [OUTPUT]   (default: resources/skybox_grimmnight_large.jpg)
"""

import numpy as np

import assetlib
import skybox

SEED = 138
MOON = np.array([0.30, 0.17, 1.0])
MOON = MOON / np.linalg.norm(MOON)          # on the +z face, about 9.5 deg up
MOON_RADIUS = 0.042                         # radians
CAPTION = [("GRIMM NIGHT", 150, True), ("night sky  \u00b7  cube cross 4 x 3", 56, False)]

ZENITH = np.array([0.010, 0.018, 0.060])
HORIZON = np.array([0.085, 0.115, 0.210])
MOON_SKY = np.array([0.20, 0.24, 0.33])
CLOUD_DARK = np.array([0.030, 0.038, 0.066])
CLOUD_LIT = np.array([0.50, 0.58, 0.78])
MOON_COLOUR = np.array([1.00, 0.975, 0.90])

NOISE = assetlib.ValueNoise2D(SEED)
NOISE_B = assetlib.ValueNoise2D(SEED + 1)


def make_stars():
    rng = np.random.RandomState(SEED)
    n = 9000
    d = skybox.random_directions(rng, n)
    mag = rng.random_sample(n)
    bright = 0.10 + 0.9 * mag ** 7.0                         # mostly faint, a few bright
    tint = rng.random_sample(n)
    col = np.stack([0.85 + 0.15 * tint, 0.90 + 0.05 * tint, 1.0 - 0.12 * tint], axis=1)
    return d, col * bright[:, None]


STARS = make_stars()


def colour(c, w):
    return np.asarray(c, dtype=np.float32)[None, None, :] * w[..., None]


def cloud_density(px, pz, foot, octaves=8):
    """Cloud field of the cloud layer at plane point (px, pz), about -1..1."""
    warp = assetlib.fbm2(NOISE_B, px * 0.6, pz * 0.6, 3, footprint=foot * 0.6)
    return assetlib.fbm2(NOISE, px + 0.7 * warp, pz + 0.45 * warp, octaves, footprint=foot)


def shade(face, dx, dy, dz, pix):
    shape = dx.shape
    mdot = dx * MOON[0] + dy * MOON[1] + dz * MOON[2]
    mang = np.arccos(np.clip(mdot, -1.0, 1.0))

    # --- the sky dome -----------------------------------------------------
    h = np.clip(dy, 0.0, 1.0)
    grad = np.power(1.0 - h, 3.0)
    sky = colour(ZENITH, 1.0 - grad) + colour(HORIZON, grad)
    # the moon brightens its side of the sky
    sky += colour(MOON_SKY, 0.55 * np.exp(-mang / 0.35) + 0.18 * np.exp(-mang / 1.1) * grad)

    # stars, fainter towards the horizon and near the moon
    stars = skybox.splat_points(face, STARS[0], STARS[1], 0.0011)
    star_vis = assetlib.smoothstep(0.02, 0.35, dy) * (1.0 - np.exp(-mang / 0.25))
    sky += stars.astype(np.float32) * star_vis[..., None]

    # the moon: disc with limb darkening and mottled maria
    ex = np.cross(np.array([0.0, 1.0, 0.0]), MOON)
    ex /= np.linalg.norm(ex)
    ey = np.cross(MOON, ex)
    u = (dx * ex[0] + dy * ex[1] + dz * ex[2]) / MOON_RADIUS
    v = (dx * ey[0] + dy * ey[1] + dz * ey[2]) / MOON_RADIUS
    r = mang / MOON_RADIUS
    disc = 1.0 - assetlib.smoothstep(1.0 - pix / MOON_RADIUS, 1.0 + pix / MOON_RADIUS, r)
    disc = disc * (mdot > 0)
    maria = assetlib.fbm2(NOISE_B, u * 1.6 + 40.0, v * 1.6 + 40.0, 5)
    mott = 0.84 + 0.24 * np.tanh(3.0 * maria) + 0.05 * assetlib.fbm2(NOISE, u * 7 + 9, v * 7 + 3, 3)
    limb = np.sqrt(np.clip(1.0 - np.minimum(r, 1.0) ** 2, 0.0, 1.0))
    moon = colour(MOON_COLOUR, disc * mott * (0.70 + 0.30 * limb) * 0.97)
    halo = 0.85 * np.exp(-np.maximum(mang - MOON_RADIUS, 0) / 0.012) + \
        0.35 * np.exp(-np.maximum(mang - MOON_RADIUS, 0) / 0.06)
    sky += colour(np.array([0.55, 0.60, 0.72]), halo * (1 - disc))

    # --- clouds on a layer above the eye --------------------------------
    k = 1.0 / (dy + 0.055)
    px = dx * k * 1.8
    pz = dz * k * 1.8
    foot = pix * k * k * 1.8 * 1.4                   # plane distance per pixel
    active = dy > -0.06
    dens = np.zeros(shape, dtype=np.float32)
    lit = np.zeros(shape, dtype=np.float32)
    if active.any():
        sel = active
        d0 = cloud_density(px[sel], pz[sel], foot[sel])
        # step towards the moon on the layer for a light/shadow gradient
        lx, lz = MOON[0], MOON[2]
        ln = np.hypot(lx, lz)
        step = 0.07
        ds = cloud_density(px[sel], pz[sel], foot[sel], 5)
        d1 = cloud_density(px[sel] + lx / ln * step, pz[sel] + lz / ln * step, foot[sel], 5)
        cover = -0.10
        a = assetlib.smoothstep(cover, cover + 0.32, d0)
        dens[sel] = a
        lit[sel] = np.clip(0.45 + (ds - d1) * 5.0, 0.0, 1.0)
    # clouds thin out into the haze near the horizon, none below it
    dens *= assetlib.smoothstep(-0.005, 0.06, dy) * (0.65 + 0.35 * assetlib.smoothstep(0.06, 0.3, dy))
    moonlight = 0.22 + 1.5 * np.exp(-mang / 0.22) + 0.45 * np.exp(-mang / 0.8)
    thin = 1.0 - dens
    cloud_col = colour(CLOUD_DARK, np.ones(shape, np.float32)) + \
        colour(CLOUD_LIT, moonlight * (0.20 + 0.80 * lit) * (0.25 + 0.75 * thin) * 0.55)
    # silver lining: thin edges close to the moon glow
    cloud_col += colour(np.array([0.9, 0.92, 1.0]), np.exp(-mang / 0.09) * thin * dens * 1.8)
    cloud_col += colour(HORIZON, 0.6 * (1.0 - h) ** 6)
    # moon behind the clouds: hidden by thick cloud, shining through thin cloud
    sky = sky + moon * (1.0 - np.clip(dens * 1.15, 0, 1))[..., None]
    sky = sky * (1.0 - dens[..., None]) + cloud_col * dens[..., None]

    # --- below the horizon: darkness, a black sea with a faint moon path -
    below = np.clip(-dy, 0.0, 1.0)
    sea = colour(np.array([0.004, 0.006, 0.012]), np.ones(shape, np.float32))
    sea += colour(HORIZON, 0.45 * np.exp(-below / 0.015) + 0.25 * np.exp(-below / 0.08))
    # reflected moon: glitter along the vertical through the moon
    yaw_off = np.arctan2(dx, dz) - np.arctan2(MOON[0], MOON[2])
    yaw_off = np.abs((yaw_off + np.pi) % (2 * np.pi) - np.pi)
    glitter_n = assetlib.fbm2(NOISE, dx / np.maximum(below, 1e-3) * 4.0,
                              dz / np.maximum(below, 1e-3) * 40.0, 3,
                              footprint=pix / np.maximum(below, 1e-3) ** 2 * 40.0)
    glitter = np.clip(0.30 + 2.2 * glitter_n, 0.0, 1.6)
    path = np.exp(-yaw_off / (0.016 + 0.3 * below)) * np.exp(-below / 0.12) * \
        assetlib.smoothstep(0.0, 0.01, below)
    sea += colour(np.array([0.60, 0.64, 0.74]), path * glitter * 1.2)
    blend = assetlib.smoothstep(-0.002, 0.002, dy)[..., None]
    out = sky * blend + sea * (1.0 - blend)
    return out


def main():
    out = assetlib.output_path("skybox_grimmnight_large.jpg")
    img = skybox.render_cross(shade, CAPTION)
    assetlib.save_jpeg(out, img, quality=90)


if __name__ == "__main__":
    main()
