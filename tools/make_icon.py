#!/usr/bin/python3
"""Generate resources/app_icon.ico: the program's icon file ("IMAGE" 128,
carried but never read).

A Windows icon file of our own design (a glowing isometric cube on a
rounded indigo-to-teal tile) with ten images: 16, 32 and 48 pixels square
at 4, 8 and 32 bits per pixel in bitmap (DIB) form, and one of 256 pixels
at 32 bits in PNG form.  The DIB images carry an AND mask; the 4- and
8-bit ones use palettes made by median cut without dithering.

Usage: make_icon.py [OUTPUT]   (default: resources/app_icon.ico)
"""

import struct

import numpy as np
from PIL import Image, ImageDraw

import assetlib

SS = 4                      # supersampling of the master drawing
MASTER = 256 * SS


def master():
    """The 256 x 256 RGBA master image (drawn at 4x and box-filtered)."""
    n = MASTER
    y, x = np.mgrid[0:n, 0:n].astype(np.float64) / n
    # tile: rounded square with a diagonal gradient
    top = np.array([46, 30, 104], dtype=np.float64)
    bottom = np.array([18, 128, 140], dtype=np.float64)
    t = np.clip((x * 0.35 + y * 0.65), 0, 1)[..., None]
    rgb = top * (1 - t) + bottom * t
    # soft glow behind the cube
    r = np.hypot(x - 0.5, y - 0.52)
    rgb += np.array([90, 200, 230])[None, None, :] * np.exp(-(r / 0.22) ** 2)[..., None] * 0.55
    tile = Image.new("L", (n, n), 0)
    ImageDraw.Draw(tile).rounded_rectangle((8 * SS, 8 * SS, n - 8 * SS, n - 8 * SS), 44 * SS, fill=255)
    alpha = np.asarray(tile, dtype=np.float64)
    img = Image.fromarray(np.dstack([np.clip(rgb, 0, 255), alpha]).astype(np.uint8), "RGBA")
    d = ImageDraw.Draw(img)
    # isometric cube
    cx, cy, s = n * 0.5, n * 0.53, n * 0.27
    h = s * 0.5
    top_face = [(cx, cy - s), (cx + s * 0.87, cy - h), (cx, cy), (cx - s * 0.87, cy - h)]
    left_face = [(cx - s * 0.87, cy - h), (cx, cy), (cx, cy + s), (cx - s * 0.87, cy + h)]
    right_face = [(cx + s * 0.87, cy - h), (cx + s * 0.87, cy + h), (cx, cy + s), (cx, cy)]
    d.polygon(top_face, fill=(240, 252, 255, 255))
    d.polygon(left_face, fill=(120, 214, 236, 255))
    d.polygon(right_face, fill=(56, 150, 196, 255))
    w = int(3 * SS)
    for a, b in ((top_face[0], top_face[1]), (top_face[1], top_face[2]), (top_face[2], top_face[3]),
                 (top_face[3], top_face[0]), (left_face[1], left_face[2]), (left_face[2], left_face[3]),
                 (left_face[3], left_face[0]), (right_face[0], right_face[1]), (right_face[1], right_face[2])):
        d.line((a, b), fill=(255, 255, 255, 255), width=w)
    # an ember spark at the top right
    ex, ey, er = n * 0.74, n * 0.26, n * 0.045
    d.ellipse((ex - er, ey - er, ex + er, ey + er), fill=(255, 176, 64, 255))
    d.ellipse((ex - er * 0.45, ey - er * 0.45, ex + er * 0.45, ey + er * 0.45), fill=(255, 240, 200, 255))
    a = np.asarray(img, dtype=np.float64)
    # premultiplied box filter down to 256
    prem = a.copy()
    prem[..., :3] *= a[..., 3:4] / 255.0
    small = assetlib.box_downsample(prem, SS)
    al = small[..., 3:4]
    rgb = np.where(al > 0, small[..., :3] * 255.0 / np.maximum(al, 1e-9), 0)
    return np.clip(np.rint(np.dstack([rgb, al])), 0, 255).astype(np.uint8)


def resize(rgba, size):
    """Premultiplied area-average resize of the 256 master."""
    a = rgba.astype(np.float64)
    prem = a.copy()
    prem[..., :3] *= a[..., 3:4] / 255.0
    big = Image.fromarray(np.clip(np.rint(prem), 0, 255).astype(np.uint8), "RGBA")
    small = np.asarray(big.resize((size, size), Image.BOX), dtype=np.float64)
    al = small[..., 3:4]
    rgb = np.where(al > 0, small[..., :3] * 255.0 / np.maximum(al, 1e-9), 0)
    return np.clip(np.rint(np.dstack([rgb, al])), 0, 255).astype(np.uint8)


def and_mask(alpha):
    """1-bit AND mask, bottom-up, rows padded to 32 bits; 1 = transparent."""
    h, w = alpha.shape
    bits = (alpha < 128).astype(np.uint8)[::-1]
    row_bytes = ((w + 31) // 32) * 4
    packed = np.packbits(bits, axis=1)
    out = np.zeros((h, row_bytes), dtype=np.uint8)
    out[:, :packed.shape[1]] = packed
    return out.tobytes()


def dib(rgba, bpp):
    """A BITMAPINFOHEADER image (XOR bitmap + AND mask) as stored in .ico."""
    h, w = rgba.shape[:2]
    alpha = rgba[..., 3]
    if bpp == 32:
        bgra = rgba[..., [2, 1, 0, 3]][::-1]
        pixels = bgra.tobytes()
        palette = b""
    else:
        colours = 1 << bpp
        rgb = rgba[..., :3].copy()
        rgb[alpha < 128] = 0
        pimg = Image.fromarray(rgb, "RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                                                    dither=Image.Dither.NONE)
        pal = (pimg.getpalette() or [])[:colours * 3]
        pal += [0] * (colours * 3 - len(pal))
        idx = np.asarray(pimg, dtype=np.uint8)[::-1]
        palette = b"".join(struct.pack("BBBB", pal[3 * k + 2], pal[3 * k + 1], pal[3 * k], 0)
                           for k in range(colours))
        if bpp == 4:
            packed = (idx[:, 0::2] << 4) | idx[:, 1::2]
        else:
            packed = idx
        row_bytes = ((w * bpp + 31) // 32) * 4
        rows = np.zeros((h, row_bytes), dtype=np.uint8)
        rows[:, :packed.shape[1]] = packed
        pixels = rows.tobytes()
    mask = and_mask(alpha)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bpp, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + palette + pixels + mask


def build():
    m = master()
    images = []     # (size, bpp, colour count, payload)
    images.append((256, 32, 0, assetlib.encode_png(m)))
    for bpp in (32, 8, 4):
        for size in (48, 32, 16):
            images.append((size, bpp, 16 if bpp == 4 else 0, dib(resize(m, size), bpp)))
    head = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for size, bpp, ncol, payload in images:
        dim = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, ncol, 0, 1, bpp, len(payload), offset + len(data))
        data += payload
    return head + entries + data


def main():
    out = assetlib.output_path("app_icon.ico")
    assetlib.write_bytes(out, build())


if __name__ == "__main__":
    main()
