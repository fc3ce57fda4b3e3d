#!/usr/bin/python3
"""Checks of the two sky crosses: layout of the cross (unused cells black,
the caption in the two top-right cells) and that neighbouring faces agree
along every edge that the skybox joins.

The join check rebuilds the skybox from its face table on its
own (it does not use tools/skybox.py): every face's source area, the
destination rectangle (4096, 4096, 0, 0) with the area's left/top edge at
local x/y = 4096, the face's offset and its rotation give the cube-surface
point of every texel centre on the area's border.  Border texels of two
faces lying within a few units of each other are on a shared cube edge;
their colours are compared."""

import math
import os
import sys
import unittest

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import assetcheck as ac  # noqa: E402

H = 2048      # half of the cube's edge, mSkySize / 2
# face: (x1, y1, x2, y2), offset, (angle, axis)  -- the skybox face table
FACES = {
    0: ((1024, 0, 2048, 1024), (-H, H, H), (270, (1, 0, 0))),
    1: ((1024, 2048, 2048, 3064), (-H, -H + 1, -H), (90, (1, 0, 0))),
    2: ((0, 1024, 1024, 2048), (H - 1, -H, H), (90, (0, 1, 0))),
    3: ((2048, 1024, 3064, 2048), (-H + 1, -H, -H), (270, (0, 1, 0))),
    4: ((1024, 1024, 2048, 2048), (-H, -H, H - 1), (0, (0, 0, 1))),
    5: ((3064, 1024, 4096, 2048), (H, -H, -H + 1), (180, (0, 1, 0))),
}
RECT = (4096.0, 4096.0, 0.0, 0.0)     # mSkyRect: x1, y1, x2, y2
UNUSED = [(0, 0), (2, 0), (3, 0), (0, 2), (2, 2), (3, 2)]
CAPTION = [(2, 0), (3, 0)]

# mean absolute difference (0..255 per channel) allowed between the two
# sides of a joined edge
EDGE_THRESHOLD = 6.0


def rotation(angle_deg, axis):
    """glRotatef's matrix."""
    x, y, z = np.array(axis, dtype=float) / np.linalg.norm(axis)
    c, s = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
    C = 1 - c
    return np.array([[x * x * C + c, x * y * C - z * s, x * z * C + y * s],
                     [y * x * C + z * s, y * y * C + c, y * z * C - x * s],
                     [x * z * C - y * s, y * z * C + x * s, z * z * C + c]])


def texel_points(face, cols, rows):
    """Eye-relative scene points of texel centres (cols, rows: cross pixels)."""
    (x1, y1, x2, y2), offset, (angle, axis) = FACES[face]
    u = (np.asarray(cols, float) + 0.5 - x1) / (x2 - x1)
    v = (np.asarray(rows, float) + 0.5 - y1) / (y2 - y1)
    lx = RECT[0] + u * (RECT[2] - RECT[0])
    ly = RECT[1] + v * (RECT[3] - RECT[1])
    local = np.stack([lx, ly, np.zeros_like(lx)], axis=1)
    return np.array(offset, float) + local @ rotation(angle, axis).T


def border_texels(face):
    """The four border lines of a face's area: list of (cols, rows)."""
    (x1, y1, x2, y2), _, _ = FACES[face]
    xs = np.arange(x1, x2)
    ys = np.arange(y1, y2)
    return [(xs, np.full_like(xs, y1)), (xs, np.full_like(xs, y2 - 1)),
            (np.full_like(ys, x1), ys), (np.full_like(ys, x2 - 1), ys)]


def joined_edges():
    """All pairs of border lines that meet on a cube edge, with for each
    texel of the first the nearest texel of the second."""
    lines = []
    for f in FACES:
        for cols, rows in border_texels(f):
            lines.append((f, cols, rows, texel_points(f, cols, rows)))
    joins = []
    for i, (fa, ca, ra, pa) in enumerate(lines):
        for fb, cb, rb, pb in lines[i + 1:]:
            if fa == fb:
                continue
            # texel centres lie half a texel (2 units) inside each face and the
            # faces sit up to one unit inside the cube: partners are < 6 apart
            d = np.linalg.norm(pa[:, None, :] - pb[None, :, :], axis=2)
            nearest = d.argmin(axis=1)
            close = d[np.arange(len(pa)), nearest] < 6.0
            if close.mean() > 0.9:
                joins.append((fa, fb, ca[close], ra[close], cb[nearest[close]], rb[nearest[close]]))
    return joins


JOINS = joined_edges()


class SkyCross:
    NAME = None

    @classmethod
    def setUpClass(cls):
        cls.img = np.asarray(Image.open(ac.resource(cls.NAME)).convert("RGB")).astype(np.int32)

    def cell(self, c, r):
        return self.img[r * 1024:(r + 1) * 1024, c * 1024:(c + 1) * 1024]

    def test_geometry_has_twelve_edges(self):
        self.assertEqual(len(JOINS), 12, "a cube has twelve edges")
        pairs = sorted(tuple(sorted((a, b))) for a, b, *_ in JOINS)
        self.assertEqual(len(set(pairs)), 12)

    def test_unused_cells_black(self):
        for c, r in UNUSED:
            cell = self.cell(c, r)
            if (c, r) in CAPTION:
                continue
            self.assertLessEqual(cell.max(), 8, "cell (%d, %d) black" % (c, r))

    def test_caption(self):
        both = np.concatenate([self.cell(c, r) for c, r in CAPTION], axis=1)
        bright = both.min(axis=2) > 200
        self.assertGreater(bright.sum(), 2000, "there is white text")
        spread = both.max(axis=2) - both.min(axis=2)
        self.assertLessEqual(spread.max(), 40, "the caption is white/grey on black")
        self.assertTrue(bright[:, :1024].any() and bright[:, 1024:].any(), "across both cells")
        # a black margin round the caption, so no face ever samples it
        m = 48
        self.assertLessEqual(both[:m].max(), 8)
        self.assertLessEqual(both[-m:].max(), 8)
        self.assertLessEqual(both[:, :m].max(), 8)
        self.assertLessEqual(both[:, -m:].max(), 8)

    def test_faces_join(self):
        """Across every joined edge the colour changes no more than it does
        one texel step inside the face (plus a little JPEG noise), and never
        by more than EDGE_THRESHOLD on average."""
        for fa, fb, ca, ra, cb, rb in JOINS:
            a = self.img[ra, ca]
            b = self.img[rb, cb]
            diff = np.abs(a - b).mean()
            # the step from the border texel to its inner neighbour on face a
            (x1, y1, x2, y2), _, _ = FACES[fa]
            ci = np.where(ca == x1, ca + 1, np.where(ca == x2 - 1, ca - 1, ca))
            ri = np.where(ra == y1, ra + 1, np.where(ra == y2 - 1, ra - 1, ra))
            inner = np.abs(a - self.img[ri, ci]).mean()
            self.assertLess(diff, EDGE_THRESHOLD, "faces %d and %d: mean edge difference %.2f"
                            % (fa, fb, diff))
            self.assertLess(diff, 1.5 * inner + 1.0, "faces %d and %d: edge %.2f vs inside %.2f"
                            % (fa, fb, diff, inner))

    def test_join_measure_discriminates(self):
        """The edge measure must be able to fail: the same texels compared
        with the far border of the partner face differ clearly more often
        than not (at least on the sky's brighter edges)."""
        worse = 0
        for fa, fb, ca, ra, cb, rb in JOINS:
            a = self.img[ra, ca]
            (x1, y1, x2, y2), _, _ = FACES[fb]
            # mirror the partner texel to the opposite border of its face
            cb2 = np.where((cb == x1) | (cb == x2 - 1), x1 + x2 - 1 - cb, cb)
            rb2 = np.where((rb == y1) | (rb == y2 - 1), y1 + y2 - 1 - rb, rb)
            good = np.abs(a - self.img[rb, cb]).mean()
            bad = np.abs(a - self.img[rb2, cb2]).mean()
            if bad > good:
                worse += 1
        self.assertGreaterEqual(worse, 8)


class NightSky(SkyCross, unittest.TestCase):
    NAME = "skybox_grimmnight_large.jpg"

    def test_content(self):
        side = self.img[1024:2048]
        upper = side[:512].mean()
        lower = side[512:].mean()
        self.assertGreater(upper, lower * 2, "darkness below the horizon")
        # a bright moon low above the horizon in the side faces
        lum = side.mean(axis=2)
        r, c = np.unravel_index(np.argmax(lum), lum.shape)
        self.assertGreater(lum[r, c], 230)
        self.assertTrue(300 < r < 512, "moon low above the horizon (row %d)" % r)
        self.assertLess(self.cell(1, 2).mean(), 12, "dark down face")


class StormSky(SkyCross, unittest.TestCase):
    NAME = "skybox_stormydays_large.jpg"

    def test_content(self):
        up = self.cell(1, 0).reshape(-1, 3).mean(axis=0)
        self.assertGreater(up[2], up[0] + 50, "blue sky above")
        side = self.img[1024:2048]
        self.assertGreater(side.max(axis=2).max(), 250, "the sun")
        sea = side[600:1000].mean()
        down = self.cell(1, 2)[:1016].mean()
        self.assertGreater(sea, 150, "bright sea of clouds near the horizon")
        self.assertLess(down, sea * 0.75, "darker storm clouds in the down face")


if __name__ == "__main__":
    unittest.main()
