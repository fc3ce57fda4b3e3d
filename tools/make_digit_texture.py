#!/usr/bin/python3
"""Generate resources/10101_texture_1e.png: the digit texture ("IMAGE" 139).

PNG, 512 x 512, 8-bit RGBA (colour type 6), not interlaced: eight rows of
the digits 0 and 1 in a light cyan-white on a blue ground, with a soft glow.
The texture tiles seamlessly (the city repeats it over every cube face):
every row is periodic in x, the rows divide the height exactly, odd rows are
shifted by half a digit cell and glyphs that cross the border wrap round.

The digits are drawn by this script (no system fonts): simple stroked
shapes rendered at 4x and box-filtered down.

Usage: make_digit_texture.py [OUTPUT]   (default: resources/10101_texture_1e.png)
"""

import numpy as np

import assetlib

SIZE = 512
ROWS = 8            # digit rows; 512 / 8 = 64 pixels each
COLS = 16           # digits per row; 512 / 16 = 32 pixels each
SS = 4              # supersampling factor
SEED = 10101

GROUND_TOP = np.array([0.02, 0.13, 0.42])
GROUND_MID = np.array([0.05, 0.24, 0.66])
DIGIT = np.array([0.86, 0.96, 1.00])
GLOW = np.array([0.35, 0.70, 1.00])


def glyph_mask(digit, w, h):
    """A (h, w) float mask of one digit in a box of w x h (supersampled units)."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float64) + 0.5
    stroke = 0.24 * w
    if digit == 0:
        # a stadium-shaped ring: rounded rectangle outline
        cx, cy = w / 2.0, h / 2.0
        rx, ry = w / 2.0, h / 2.0
        r = rx                                    # corner radius = half width
        qx = np.abs(x - cx) - (rx - r)
        qy = np.abs(y - cy) - (ry - r)
        outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0)) + np.minimum(np.maximum(qx, qy), 0) - r
        ring = (outside <= 0) & (outside >= -stroke)
        # a small slash inside, to tell the zero from a letter O
        u = (x - cx) / (rx - stroke)
        v = (y - cy) / (ry - stroke)
        slash = (np.abs(u * 0.9 + v * 0.45) < 0.16) & (np.abs(v) < 0.45) & (outside < -stroke)
        return (ring | slash).astype(np.float64)
    # digit 1: a vertical stem, a flag to the upper left and a foot
    cx = w * 0.56
    stem = (np.abs(x - cx) <= stroke / 2.0) & (y >= 0) & (y <= h)
    fx0, fy0 = cx, stroke * 0.5
    fx1, fy1 = w * 0.12, h * 0.24
    dx, dy = fx1 - fx0, fy1 - fy0
    t = np.clip(((x - fx0) * dx + (y - fy0) * dy) / (dx * dx + dy * dy), 0, 1)
    flag = np.hypot(x - (fx0 + t * dx), y - (fy0 + t * dy)) <= stroke / 2.0
    foot = (np.abs(y - (h - stroke / 2.0)) <= stroke / 2.0) & (x >= w * 0.16) & (x <= w * 0.96)
    return (stem | flag | foot).astype(np.float64)


def render():
    rng = np.random.RandomState(SEED)
    cell_w = SIZE // COLS
    cell_h = SIZE // ROWS
    gw, gh = 20, 44                       # glyph box at 1x
    big = SIZE * SS
    pad = cell_w * SS
    canvas = np.zeros((big + 2 * pad, big + 2 * pad))
    masks = {d: glyph_mask(d, gw * SS, gh * SS) for d in (0, 1)}
    for row in range(ROWS):
        shift = (cell_w // 2) if row % 2 else 0
        digits = rng.randint(0, 2, COLS)
        for col in range(COLS):
            x0 = (col * cell_w + shift + (cell_w - gw) // 2) * SS + pad
            y0 = (row * cell_h + (cell_h - gh) // 2) * SS + pad
            m = masks[int(digits[col])]
            sl = canvas[y0:y0 + m.shape[0], x0:x0 + m.shape[1]]
            np.maximum(sl, m, out=sl)
    # fold the padding back round (wrap-around)
    folded = canvas[pad:pad + big, pad:pad + big].copy()
    folded[:, :pad] = np.maximum(folded[:, :pad], canvas[pad:pad + big, pad + big:])
    folded[:, big - pad:] = np.maximum(folded[:, big - pad:], canvas[pad:pad + big, :pad])
    folded[:pad, :] = np.maximum(folded[:pad, :], canvas[pad + big:, pad:pad + big])
    folded[big - pad:, :] = np.maximum(folded[big - pad:, :], canvas[:pad, pad:pad + big])
    mask = assetlib.box_downsample(folded, SS)          # 512 x 512, 0..1

    # ground: each digit row is a band, brighter in its middle, with a thin
    # dark line between rows and faint vertical scan lines (all periodic)
    yy = (np.arange(SIZE) + 0.5) % cell_h / cell_h       # 0..1 within a row
    band = 0.5 - 0.5 * np.cos(2 * np.pi * yy)            # 0 at edges, 1 mid-row
    ground = GROUND_TOP[None, :] + (GROUND_MID - GROUND_TOP)[None, :] * band[:, None]
    ground = np.repeat(ground[:, None, :], SIZE, axis=1)
    scan = 1.0 - 0.06 * (np.arange(SIZE) % 4 == 0)
    ground *= scan[None, :, None]
    line = np.exp(-((np.minimum(yy, 1 - yy) * cell_h) ** 2) / 2.0)
    ground *= (1.0 - 0.35 * line)[:, None, None]

    glow = assetlib.wrap_blur(mask, 4)
    glow = np.clip(glow * 1.8, 0, 1)
    rgb = ground * (1 - mask[..., None]) + DIGIT[None, None, :] * mask[..., None]
    rgb = rgb + GLOW[None, None, :] * (glow * (1 - mask))[..., None] * 0.55
    alpha = 0.80 + 0.20 * np.maximum(mask, glow)
    rgba = np.dstack([np.clip(rgb, 0, 1), alpha])
    return assetlib.to_u8(rgba)


def main():
    out = assetlib.output_path("10101_texture_1e.png")
    assetlib.save_png(out, render())


if __name__ == "__main__":
    main()
