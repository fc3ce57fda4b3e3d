#!/usr/bin/python3
"""Generate resources/bloom2.png: the glow picture ("IMAGE" 150).

PNG, 256 x 256, 8-bit RGB (colour type 2), not interlaced: a radial
gradient from white at the centre to black at the rim (the inscribed
circle); everything outside the rim is black.

Usage: make_glow.py [OUTPUT]   (default: resources/bloom2.png)
"""

import numpy as np

import assetlib

SIZE = 256


def render():
    c = (SIZE - 1) / 2.0
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(np.float64)
    r = np.hypot(x - c, y - c) / (SIZE / 2.0)       # 0 at the centre, 1 at the rim
    t = np.clip(1.0 - r, 0.0, 1.0)
    # soft glow: bright core with a long, smooth tail reaching 0 at the rim
    v = t * t * (3.0 - 2.0 * t)
    v = 0.6 * v + 0.4 * t ** 4
    v = v / v.max()
    g = assetlib.to_u8(v)
    return np.dstack([g, g, g])


def main():
    out = assetlib.output_path("bloom2.png")
    assetlib.save_png(out, render())


if __name__ == "__main__":
    main()
