#!/usr/bin/python3
"""Format checks of the generated asset files against the formats the program expects."""

import os
import re
import sys
import unittest

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import assetcheck as ac  # noqa: E402


class JpegFormat(unittest.TestCase):
    def check_jpeg(self, name, width, height):
        data = ac.read(name)
        f = ac.jpeg_frame(data)
        self.assertEqual(f["marker"], 0xC0, "baseline DCT (SOF0)")
        self.assertEqual(f["precision"], 8)
        self.assertEqual((f["width"], f["height"]), (width, height))
        self.assertEqual(len(f["components"]), 3, "three components")
        for cid, h, v, _ in f["components"]:
            self.assertEqual((h, v), (1, 1), "component %d sampled 1x1 (4:4:4)" % cid)
        self.assertEqual(f["sos"], 1, "one scan (not progressive)")
        self.assertTrue(f["eoi"], "ends with EOI")
        return data

    def test_slide(self):
        self.check_jpeg("powerpoint800_600.jpg", 800, 600)
        img = np.asarray(Image.open(ac.resource("powerpoint800_600.jpg")).convert("RGB")).astype(int)
        # the large blank white slide in the middle
        mid = img[200:450, 300:650]
        self.assertGreater(mid.min(), 240)
        # a coloured ribbon/title across the top, a status bar at the bottom
        self.assertLess(img[5:20, 100:250].mean(), 200)
        self.assertLess(img[585:598, 100:500].mean(), 200)

    def test_night_sky(self):
        self.check_jpeg("skybox_grimmnight_large.jpg", 4096, 3072)

    def test_storm_sky(self):
        self.check_jpeg("skybox_stormydays_large.jpg", 4096, 3072)


class PngFormat(unittest.TestCase):
    def check_png(self, name, width, height, colour_type):
        data = ac.read(name)
        h = ac.png_header(data)
        self.assertEqual((h["width"], h["height"]), (width, height))
        self.assertEqual(h["depth"], 8)
        self.assertEqual(h["colour_type"], colour_type)
        self.assertEqual(h["interlace"], 0, "not interlaced")
        self.assertEqual((h["compression"], h["filter"]), (0, 0))
        channels = {2: 3, 6: 4}[colour_type]
        self.assertEqual(h["raw_len"], height * (1 + width * channels))
        self.assertTrue(h["filters"] <= {0, 1, 2, 3, 4})
        self.assertEqual(h["kinds"][0], b"IHDR")
        self.assertEqual(h["kinds"][-1], b"IEND")
        for k in h["kinds"]:
            self.assertNotIn(k, (b"tIME", b"tEXt", b"zTXt", b"iTXt"), "no timestamps or text")

    def test_digit_texture(self):
        self.check_png("10101_texture_1e.png", 512, 512, 6)
        a = np.asarray(Image.open(ac.resource("10101_texture_1e.png"))).astype(float)
        rgb = a[..., :3]
        # blue ground: the typical pixel is blue
        med = np.median(rgb.reshape(-1, 3), axis=0)
        self.assertGreater(med[2], med[0] + 40)
        self.assertGreater(med[2], med[1])
        # light digits: a good share of bright, near-white pixels
        light = (rgb.min(axis=2) > 180).mean()
        self.assertGreater(light, 0.05)
        self.assertLess(light, 0.5)

    def test_digit_texture_tiles(self):
        a = np.asarray(Image.open(ac.resource("10101_texture_1e.png"))).astype(float)
        for axis in (0, 1):
            b = np.moveaxis(a, axis, 0)           # step along `axis`
            inner = np.abs(np.diff(b, axis=0)).mean(axis=(1, 2))   # neighbours inside
            wrap = np.abs(b[0] - b[-1]).mean()                      # last -> first
            typical = np.median(inner)
            self.assertLess(wrap, 1.5 * typical + 2.0,
                            "axis %d: wrap step %.2f vs typical %.2f" % (axis, wrap, typical))
            # and the border really does continue: repeating the texture
            # gives no step larger than the largest inside one
            self.assertLessEqual(wrap, inner.max() + 1e-9)

    def test_glow(self):
        self.check_png("bloom2.png", 256, 256, 2)
        a = np.asarray(Image.open(ac.resource("bloom2.png"))).astype(float)
        self.assertGreaterEqual(a[127:129, 127:129].min(), 250, "white at the centre")
        self.assertEqual(a[0, 0].max(), 0)
        self.assertLessEqual(a[128, 0].max(), 3, "black at the rim")
        self.assertTrue(np.all(a[..., 0] == a[..., 1]) and np.all(a[..., 1] == a[..., 2]), "grey")
        ray = a[128, 128:, 0]
        self.assertTrue(np.all(np.diff(ray) <= 0), "falls off from the centre")
        sym = np.abs(a[:, :, 0] - a[:, ::-1, 0]).max()
        self.assertLessEqual(sym, 1, "radially symmetric")


class ObjFormat(unittest.TestCase):
    NAMES = [("Plane002", 2750, 5344), ("Sphere001", 482, 960), ("Sphere002", 482, 960)]
    EXTENTS = [(-54.2311, 54.2311), (-73.0051, 66.5994), (-89.9146, 77.8729)]

    @classmethod
    def setUpClass(cls):
        cls.data = ac.read("head.obj")
        cls.lines = ac.obj_lines(cls.data)

    def test_crlf(self):
        self.assertEqual(self.data.count(b"\n"), self.data.count(b"\r\n"), "only CRLF line ends")
        self.assertEqual(self.data.count(b"\r"), self.data.count(b"\r\n"), "no bare CR")

    def test_opening_comments(self):
        self.assertTrue(self.lines[0].startswith("#") and self.lines[1].startswith("#"))
        self.assertFalse(self.lines[2].startswith("#"), "exactly two opening comment lines")

    def test_no_forbidden_lines(self):
        for ln in self.lines:
            word = ln.split()[0] if ln.split() else ""
            self.assertNotIn(word, ("vt", "vn", "usemtl", "o", "s", "mtllib", "vp", "l", "p"), ln)

    def test_objects(self):
        """Comment block naming it, v lines, vertex count comment, g, f lines,
        face count comment; counts, indices and number formats."""
        vre = re.compile(r"^v +(-?\d+\.\d{4}) (-?\d+\.\d{4}) (-?\d+\.\d{4})$")
        fre = re.compile(r"^f (\d+) (\d+) (\d+)$")
        lines = [ln for ln in self.lines[2:] if ln.strip() != ""]
        pos = 0
        total_v = 0
        coords = []
        for name, nv, nf in self.NAMES:
            # comment block naming the object
            block = []
            while lines[pos].startswith("#"):
                block.append(lines[pos])
                pos += 1
            self.assertTrue(any(name in c for c in block), "comment block names %s" % name)
            first = total_v + 1
            count = 0
            while lines[pos].startswith("v"):
                m = vre.match(lines[pos])
                self.assertIsNotNone(m, lines[pos])
                coords.append([float(m.group(k)) for k in (1, 2, 3)])
                count += 1
                pos += 1
            self.assertEqual(count, nv, name)
            total_v += count
            self.assertRegex(lines[pos], r"^# %d vertices$" % nv)
            pos += 1
            self.assertEqual(lines[pos], "g %s" % name)
            pos += 1
            faces = 0
            while lines[pos].startswith("f"):
                m = fre.match(lines[pos])
                self.assertIsNotNone(m, "triangle of plain one-based indices: %r" % lines[pos])
                idx = [int(m.group(k)) for k in (1, 2, 3)]
                for i in idx:
                    self.assertTrue(first <= i <= total_v, "index %d in %s's own range" % (i, name))
                self.assertEqual(len(set(idx)), 3, "no degenerate triangle")
                faces += 1
                pos += 1
            self.assertEqual(faces, nf, name)
            self.assertRegex(lines[pos], r"^# %d faces$" % nf)
            pos += 1
        self.assertEqual(pos, len(lines), "nothing after the third object")
        self.assertEqual(total_v, 3714)
        c = np.array(coords)
        for k, (lo, hi) in enumerate(self.EXTENTS):
            self.assertAlmostEqual(c[:, k].min(), lo, places=6)
            self.assertAlmostEqual(c[:, k].max(), hi, places=6)

    def test_extent_strings(self):
        text = self.data.decode("ascii")
        for lo, hi in self.EXTENTS:
            self.assertIn("%.4f" % lo, text)
            self.assertIn("%.4f" % hi, text)


class IcoFormat(unittest.TestCase):
    def test_icon(self):
        data = ac.read("app_icon.ico")
        imgs = ac.ico_images(data)
        self.assertEqual(len(imgs), 10)
        seen = set()
        for im in imgs:
            self.assertEqual((im["entry_w"], im["entry_h"]), (im["width"], im["height"]))
            self.assertEqual(im["width"], im["height"])
            self.assertEqual(im["planes"], 1)
            self.assertEqual(im["entry_bpp"], im["bpp"])
            if im["form"] == "dib":
                self.assertEqual(im["stored_height"], 2 * im["height"], "XOR + AND halves")
                self.assertEqual(im["compression"], 0)
                self.assertEqual(im["size"], im["expected_size"])
                self.assertEqual(im["colours"], 16 if im["bpp"] == 4 else 0)
            seen.add((im["width"], im["bpp"], im["form"]))
        expected = {(s, b, "dib") for s in (16, 32, 48) for b in (4, 8, 32)} | {(256, 32, "png")}
        self.assertEqual(seen, expected)
        # the offsets do not overlap
        spans = sorted((im["offset"], im["offset"] + im["size"]) for im in imgs)
        for (a0, a1), (b0, b1) in zip(spans, spans[1:]):
            self.assertLessEqual(a1, b0)
        self.assertEqual(spans[-1][1], len(data))


if __name__ == "__main__":
    unittest.main()
