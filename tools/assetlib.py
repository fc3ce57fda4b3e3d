"""Shared helpers for the asset generators in tools/.

Everything here is deterministic: the same inputs give the same bytes.
PNG files are written by our own encoder (IHDR, IDAT, IEND only: no
timestamps, no text chunks); JPEG files go through Pillow (libjpeg-turbo)
as baseline, 4:4:4, without optimisation.
"""

import os
import struct
import sys
import zlib

import numpy as np

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(REPO_ROOT, "resources")

# Fonts come from the Debian package fonts-liberation (scripts/install-deps).
FONT_DIR = "/usr/share/fonts/truetype/liberation"


def output_path(default_name, argv=None):
    """The output path: the first command-line argument, else resources/<name>."""
    argv = sys.argv[1:] if argv is None else argv
    if argv:
        return argv[0]
    return os.path.join(RESOURCES, default_name)


def write_bytes(path, data):
    d = os.path.dirname(os.path.abspath(path))
    os.makedirs(d, exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# --------------------------------------------------------------------------
# PNG


def _chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload +
            struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def encode_png(pixels):
    """Encode an (h, w, 3) or (h, w, 4) uint8 array as a non-interlaced PNG.

    Colour type 2 (RGB) or 6 (RGBA), bit depth 8.  Every row uses the
    Paeth filter; the stream is compressed with zlib level 9.
    """
    a = np.ascontiguousarray(pixels, dtype=np.uint8)
    if a.ndim != 3 or a.shape[2] not in (3, 4):
        raise ValueError("need an (h, w, 3|4) array")
    h, w, c = a.shape
    colour_type = 2 if c == 3 else 6
    # Paeth filter, vectorised over the whole image.
    x = a.astype(np.int16).reshape(h, w * c)
    left = np.zeros_like(x)
    left[:, c:] = x[:, :-c]
    up = np.zeros_like(x)
    up[1:, :] = x[:-1, :]
    upleft = np.zeros_like(x)
    upleft[1:, c:] = x[:-1, :-c]
    p = left + up - upleft
    pa = np.abs(p - left)
    pb = np.abs(p - up)
    pc = np.abs(p - upleft)
    pred = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, up, upleft))
    filt = ((x - pred) & 0xFF).astype(np.uint8)
    raw = np.empty((h, 1 + w * c), dtype=np.uint8)
    raw[:, 0] = 4
    raw[:, 1:] = filt
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) +
            _chunk(b"IDAT", zlib.compress(raw.tobytes(), 9)) + _chunk(b"IEND", b""))


def save_png(path, pixels):
    write_bytes(path, encode_png(pixels))


# --------------------------------------------------------------------------
# JPEG


def encode_jpeg(pixels, quality=90):
    """Baseline JPEG, three 8-bit components, no chroma subsampling (4:4:4)."""
    import io
    from PIL import Image
    img = Image.fromarray(np.ascontiguousarray(pixels, dtype=np.uint8), "RGB")
    buf = io.BytesIO()
    img.save(buf, "JPEG", quality=quality, subsampling=0, progressive=False,
             optimize=False)
    return buf.getvalue()


def save_jpeg(path, pixels, quality=90):
    write_bytes(path, encode_jpeg(pixels, quality))


# --------------------------------------------------------------------------
# Fonts (Pillow, basic layout so libraqm does not matter)


def font(size, bold=False, narrow=False):
    from PIL import ImageFont
    name = "LiberationSans"
    if narrow:
        name += "Narrow"
    name += "-Bold.ttf" if bold else "-Regular.ttf"
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size,
                              layout_engine=ImageFont.Layout.BASIC)


# --------------------------------------------------------------------------
# Image helpers


def to_u8(rgb):
    """Float image in 0..1 to uint8 with rounding."""
    return np.clip(np.rint(np.asarray(rgb) * 255.0), 0, 255).astype(np.uint8)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def box_downsample(a, k):
    """Average k x k blocks of an (h, w, ...) array."""
    h, w = a.shape[:2]
    rest = a.shape[2:]
    return a.reshape(h // k, k, w // k, k, *rest).mean(axis=(1, 3))


def wrap_blur(a, radius, passes=3):
    """Approximate Gaussian blur with wrap-around (repeated box filters)."""
    out = np.asarray(a, dtype=np.float64)
    n = 2 * radius + 1
    for _ in range(passes):
        for axis in (0, 1):
            acc = np.zeros_like(out)
            for k in range(-radius, radius + 1):
                acc += np.roll(out, k, axis=axis)
            out = acc / n
    return out


# --------------------------------------------------------------------------
# Noise: lattice value noise with a fixed, seeded table (periodic).


class ValueNoise2D:
    """Smooth 2D value noise on a 256-periodic lattice, values in -1..1."""

    def __init__(self, seed, period=256):
        rng = np.random.RandomState(seed)
        self.period = period
        self.table = (rng.random_sample((period, period)) * 2.0 - 1.0).astype(np.float32)

    def __call__(self, x, y):
        x = np.asarray(x, dtype=np.float32)
        y = np.asarray(y, dtype=np.float32)
        xf = np.floor(x)
        yf = np.floor(y)
        fx = x - xf
        fy = y - yf
        m = self.period - 1
        ix = xf.astype(np.int64) & m
        iy = yf.astype(np.int64) & m
        ix1 = (ix + 1) & m
        iy1 = (iy + 1) & m
        # quintic fade
        ux = fx * fx * fx * (fx * (fx * 6.0 - 15.0) + 10.0)
        uy = fy * fy * fy * (fy * (fy * 6.0 - 15.0) + 10.0)
        t = self.table
        a = t[iy, ix]
        b = t[iy, ix1]
        c = t[iy1, ix]
        d = t[iy1, ix1]
        ab = a + (b - a) * ux
        cd = c + (d - c) * ux
        return ab + (cd - ab) * uy


class ValueNoise3D:
    """Smooth 3D value noise on a periodic lattice, values in -1..1."""

    def __init__(self, seed, period=64):
        rng = np.random.RandomState(seed)
        self.period = period
        self.table = (rng.random_sample(period ** 3) * 2.0 - 1.0).astype(np.float32)

    def __call__(self, x, y, z):
        x = np.asarray(x, dtype=np.float32)
        y = np.asarray(y, dtype=np.float32)
        z = np.asarray(z, dtype=np.float32)
        p = self.period
        m = p - 1
        xf, yf, zf = np.floor(x), np.floor(y), np.floor(z)
        fx, fy, fz = x - xf, y - yf, z - zf
        ix = xf.astype(np.int64) & m
        iy = yf.astype(np.int64) & m
        iz = zf.astype(np.int64) & m
        ix1, iy1, iz1 = (ix + 1) & m, (iy + 1) & m, (iz + 1) & m
        ux = fx * fx * (3.0 - 2.0 * fx)
        uy = fy * fy * (3.0 - 2.0 * fy)
        uz = fz * fz * (3.0 - 2.0 * fz)
        t = self.table

        def g(i, j, k):
            return t[(k * p + j) * p + i]

        x00 = g(ix, iy, iz) + (g(ix1, iy, iz) - g(ix, iy, iz)) * ux
        x10 = g(ix, iy1, iz) + (g(ix1, iy1, iz) - g(ix, iy1, iz)) * ux
        x01 = g(ix, iy, iz1) + (g(ix1, iy, iz1) - g(ix, iy, iz1)) * ux
        x11 = g(ix, iy1, iz1) + (g(ix1, iy1, iz1) - g(ix, iy1, iz1)) * ux
        y0 = x00 + (x10 - x00) * uy
        y1 = x01 + (x11 - x01) * uy
        return y0 + (y1 - y0) * uz


def fbm2(noise, x, y, octaves, lacunarity=2.0, gain=0.5, footprint=None):
    """Fractal sum of 2D noise.  Octaves whose frequency times `footprint`
    (the sample spacing in noise units, per pixel) nears one fade out, so
    distant, compressed areas do not alias; normalised to about -1..1."""
    total = np.zeros(np.shape(x), dtype=np.float32)
    amp = 1.0
    freq = 1.0
    norm = 0.0
    # rotate each octave a little to hide lattice alignment
    ca, sa = np.float32(np.cos(0.5)), np.float32(np.sin(0.5))
    xr = np.asarray(x, dtype=np.float32)
    yr = np.asarray(y, dtype=np.float32)
    for o in range(octaves):
        n = noise(xr * freq + 17.3 * o, yr * freq - 9.1 * o)
        if footprint is not None:
            w = 1.0 - smoothstep(0.25, 0.75, footprint * freq).astype(np.float32)
            n = n * w
        total += np.float32(amp) * n
        norm += amp
        amp *= gain
        freq *= lacunarity
        xr, yr = ca * xr - sa * yr, sa * xr + ca * yr
    return total / np.float32(norm)


def fbm3(noise, x, y, z, octaves, lacunarity=2.0, gain=0.5):
    total = np.zeros(np.shape(x), dtype=np.float32)
    amp = 1.0
    freq = 1.0
    norm = 0.0
    for o in range(octaves):
        total += np.float32(amp) * noise(x * freq + 5.7 * o, y * freq - 3.3 * o,
                                         z * freq + 1.9 * o)
        norm += amp
        amp *= gain
        freq *= lacunarity
    return total / np.float32(norm)
