"""Shared geometry and helpers for the two sky-cross generators.

The cross is 4096 x 3072 pixels, a 4 x 3 grid of 1024-pixel cells.  The
skybox cuts six areas from it and draws each, with the
destination rectangle (4096, 4096, 0, 0), as the inside of a cube round the
eye.  Working the table of that Part through (offset, rotation, and the
area's left/top edge landing on local x = 4096 / y = 4096) gives the
direction, seen from the eye, of every pixel of every area.  With s running
0..1 from the area's left edge to its right edge and t 0..1 from its top
edge to its bottom edge (pixel centres), and world +y up:

  face 0  up     area 1024,0,2048,1024      dir = (1-2s,  1,    2t-1)
  face 1  down   area 1024,2048,2048,3064   dir = (1-2s, -1,    1-2t)
  face 2  +x     area 0,1024,1024,2048      dir = (1,    1-2t,  2s-1)
  face 4  +z     area 1024,1024,2048,2048   dir = (1-2s, 1-2t,  1)
  face 3  -x     area 2048,1024,3064,2048   dir = (-1,   1-2t,  1-2s)
  face 5  -z     area 3064,1024,4096,2048   dir = (2s-1, 1-2t, -1)

So the areas form an ordinary cross seen from inside: row 1 runs +x, +z,
-x, -z from left to right (each right edge meets the next one's left edge,
and face 5's right edge meets face 2's left edge), the up face's bottom edge
meets face 4's top edge and the down face's top edge meets face 4's bottom
edge.  The odd widths (face 3: 1016 columns, face 5: 1032 columns from
column 3064; face 1: 1016 rows) are honoured: each pixel gets the direction
of the place where the skybox shows it, so the faces join without seams.
The 8 rows below face 1's area (3064..3071) are rendered by extending its
mapping; the skybox never shows them.

Each generator supplies a shading function of the unit direction; it is
evaluated per face, so anything it draws is continuous across the seams.
"""

import numpy as np

import assetlib

W, H = 4096, 3072
CELL = 1024

# face id -> (x1, y1, x2, y2) of the skybox's source area, and the pixel
# block of the cross rendered with that face's mapping (x0, y0, x1, y1).
FACES = {
    0: ((1024, 0, 2048, 1024), (1024, 0, 2048, 1024)),
    1: ((1024, 2048, 2048, 3064), (1024, 2048, 2048, 3072)),
    2: ((0, 1024, 1024, 2048), (0, 1024, 1024, 2048)),
    4: ((1024, 1024, 2048, 2048), (1024, 1024, 2048, 2048)),
    3: ((2048, 1024, 3064, 2048), (2048, 1024, 3064, 2048)),
    5: ((3064, 1024, 4096, 2048), (3064, 1024, 4096, 2048)),
}

UNUSED_CELLS = [(0, 0), (2, 0), (3, 0), (0, 2), (2, 2), (3, 2)]   # (column, row)


def face_dir(face, s, t):
    """Unnormalised direction of area coordinates s, t (arrays) on a face."""
    one = np.ones_like(s)
    if face == 0:
        return 1 - 2 * s, one, 2 * t - 1
    if face == 1:
        return 1 - 2 * s, -one, 1 - 2 * t
    if face == 2:
        return one, 1 - 2 * t, 2 * s - 1
    if face == 4:
        return 1 - 2 * s, 1 - 2 * t, one
    if face == 3:
        return -one, 1 - 2 * t, 1 - 2 * s
    if face == 5:
        return 2 * s - 1, 1 - 2 * t, -one
    raise ValueError(face)


def pixel_st(face, cols, rows):
    """Area coordinates of pixel centres (cross pixel columns / rows)."""
    (ax1, ay1, ax2, ay2), _ = FACES[face]
    s = (np.asarray(cols, dtype=np.float64) + 0.5 - ax1) / (ax2 - ax1)
    t = (np.asarray(rows, dtype=np.float64) + 0.5 - ay1) / (ay2 - ay1)
    return s, t


def face_block_dirs(face):
    """Unit directions (float32 dx, dy, dz) and the approximate angular size
    of a pixel (radians) for every pixel of the face's block of the cross."""
    _, (x0, y0, x1, y1) = FACES[face]
    cols = np.arange(x0, x1)
    rows = np.arange(y0, y1)
    s, t = pixel_st(face, cols, rows)
    S, T = np.meshgrid(s, t)
    dx, dy, dz = face_dir(face, S, T)
    n = np.sqrt(dx * dx + dy * dy + dz * dz)
    d = [(c / n).astype(np.float32) for c in (dx, dy, dz)]
    pix = ((2.0 / CELL) / n ** 1.5).astype(np.float32)
    return d[0], d[1], d[2], pix


def direction_to_face_st(d):
    """For unit direction(s) d (..., 3): list of (face, s, t, mask) where the
    direction falls on that face's area (s, t in 0..1)."""
    x, y, z = d[..., 0], d[..., 1], d[..., 2]
    out = []
    with np.errstate(divide="ignore", invalid="ignore"):
        # face 0: dir ~ (1-2s, 1, 2t-1) / y
        for face, axis_val, sgn in ((0, y, 1), (1, y, -1), (2, x, 1), (3, x, -1), (4, z, 1), (5, z, -1)):
            m = axis_val * sgn > 0
            k = 1.0 / (axis_val * sgn)
            if face == 0:
                s, t = (1 - x * k) / 2, (z * k + 1) / 2
            elif face == 1:
                s, t = (1 - x * k) / 2, (1 - z * k) / 2
            elif face == 2:
                s, t = (z * k + 1) / 2, (1 - y * k) / 2
            elif face == 3:
                s, t = (1 - z * k) / 2, (1 - y * k) / 2
            elif face == 4:
                s, t = (1 - x * k) / 2, (1 - y * k) / 2
            else:
                s, t = (x * k + 1) / 2, (1 - y * k) / 2
            out.append((face, s, t, m))
    return out


def render_cross(shade, caption_lines):
    """Build the cross: shade(face, dx, dy, dz, pix) -> (h, w, 3) floats in
    0..1 (may exceed 1; clipped), called once per face.  Returns uint8."""
    img = np.zeros((H, W, 3), dtype=np.uint8)
    for face in (0, 1, 2, 4, 3, 5):
        _, (x0, y0, x1, y1) = FACES[face]
        dx, dy, dz, pix = face_block_dirs(face)
        rgb = shade(face, dx, dy, dz, pix)
        img[y0:y1, x0:x1] = assetlib.to_u8(np.clip(rgb, 0.0, 1.0))
    draw_caption(img, caption_lines)
    return img


def draw_caption(img, lines):
    """White text centred across the two top-right cells (x 2048..4095,
    y 0..1023), kept well inside them."""
    from PIL import Image, ImageDraw
    region = Image.new("L", (2 * CELL, CELL), 0)
    draw = ImageDraw.Draw(region)
    y = 330
    for text, size, bold in lines:
        f = assetlib.font(size, bold=bold)
        box = draw.textbbox((0, 0), text, font=f)
        w = box[2] - box[0]
        draw.text(((2 * CELL - w) // 2 - box[0], y - box[1]), text, font=f, fill=255)
        y += (box[3] - box[1]) + int(size * 0.55)
    a = np.asarray(region)
    img[0:CELL, 2 * CELL:4 * CELL] = a[:, :, None]


def splat_points(face, dirs, colours, sigma):
    """Soft round points (stars) at unit directions `dirs` (n, 3) with RGB
    `colours` (n, 3), drawn into a float image of the face's block of the
    cross.  The spot falls off with the angle to the point (a Gaussian of
    width `sigma` radians), so a point on a seam is shared by both faces
    alike."""
    (ax1, ay1, ax2, ay2), (x0, y0, x1, y1) = FACES[face]
    layer = np.zeros((y1 - y0, x1 - x0, 3), dtype=np.float64)
    for f, s, t, m in direction_to_face_st(dirs):
        if f != face:
            continue
        m = m & (s > -0.01) & (s < 1.01) & (t > -0.01) & (t < 1.01)
        if not m.any():
            continue
        pd, pc = dirs[m], colours[m]
        cx = np.floor(ax1 + s[m] * (ax2 - ax1)).astype(np.int64)
        cy = np.floor(ay1 + t[m] * (ay2 - ay1)).astype(np.int64)
        for oy in range(-3, 4):
            for ox in range(-3, 4):
                px, py = cx + ox, cy + oy
                ok = (px >= x0) & (px < x1) & (py >= y0) & (py < y1)
                if not ok.any():
                    continue
                ss, tt = pixel_st(face, px[ok], py[ok])
                vx, vy, vz = face_dir(face, ss, tt)
                v = np.stack([vx, vy, vz], axis=1)
                v /= np.sqrt((v * v).sum(axis=1))[:, None]
                cosang = np.clip((v * pd[ok]).sum(axis=1), -1, 1)
                ang = np.arccos(cosang)
                w = np.exp(-0.5 * (ang / sigma) ** 2)
                np.add.at(layer, (py[ok] - y0, px[ok] - x0), pc[ok] * w[:, None])
    return layer


def random_directions(rng, n):
    v = rng.normal(size=(n, 3))
    return v / np.linalg.norm(v, axis=1)[:, None]
