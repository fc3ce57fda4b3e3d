"""render-frames as a tool: its usage, a replay that carries a run's history, the mouse, the
same pictures from the same command, and pictures as opaque as the screen shows them."""

import filecmp
import json
import math
import os
import subprocess
import tempfile
import unittest

import numpy as np
from PIL import Image

TOOL = os.environ.get("RENDER_FRAMES", "")


def render(*args):
    result = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=240,
                            env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
    return result


def frames(stdout):
    return {line["t"]: line for line in map(json.loads, stdout.splitlines())}


class Usage(unittest.TestCase):
    def test_help_prints_the_usage_and_succeeds(self):
        result = render("--help")
        self.assertEqual(result.returncode, 0)
        for option in ("--size", "--out", "--levels", "--lead", "--mouse", "--replay"):
            self.assertIn(option, result.stdout)

    def test_mistakes_are_refused_with_the_usage(self):
        with tempfile.TemporaryDirectory() as out:
            for args in (["--size", "0x10", "--out", out, "5"], ["--out", out, "five"],
                         ["--mouse", "3", "--out", out, "5"], ["--lead", "-1", "--out", out, "5"],
                         ["--out", out, "inf"], ["--out", out]):
                with self.subTest(args=args):
                    result = render(*args)
                    self.assertEqual(result.returncode, 2)
                    self.assertIn("usage:", result.stderr)


class Replay(unittest.TestCase):
    def test_a_window_change_shows_the_camera_of_a_continuous_run(self):
        with tempfile.TemporaryDirectory() as out:
            # Given out of order: a replay takes them in rising order.
            result = render("--replay", "--size", "32x18", "--levels", "0.2,0.1,0.1",
                            "--out", out, "65", "30")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual([json.loads(l)["t"] for l in result.stdout.splitlines()], [30, 65])
            # One second into the 64 s window, a quarter of the way from (2200, 0, -9400)
            # towards (2600, 0, -9400) along its first segment.
            for got, want in zip(frames(result.stdout)[65]["eye"], (2375, 0, -9400)):
                self.assertAlmostEqual(got, want, delta=0.5)
            self.assertEqual(sorted(os.listdir(out)), ["frame-30.png", "frame-65.png"])


class SamePictures(unittest.TestCase):
    def test_the_same_command_twice_gives_identical_pngs(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            args = ["--replay", "--size", "96x54", "--mouse", "-300,200", "15.5", "16"]
            for out in (first, second):
                result = render(*args, "--out", out)
                self.assertEqual(result.returncode, 0, result.stderr)
            for name in ("frame-15.5.png", "frame-16.png"):
                self.assertTrue(filecmp.cmp(os.path.join(first, name),
                                            os.path.join(second, name), shallow=False), name)

    def test_the_mouse_moves_only_the_particles(self):
        with tempfile.TemporaryDirectory() as still, tempfile.TemporaryDirectory() as moved:
            for out, mouse in ((still, []), (moved, ["--mouse", "-300,200"])):
                # Large enough for discs 2400 units away to cover pixels.
                result = render("--size", "640x360", "--levels", "0.2,0.1,0.1", *mouse,
                                "--out", out, "14", "16")
                self.assertEqual(result.returncode, 0, result.stderr)

            def same(name):
                return filecmp.cmp(os.path.join(still, name), os.path.join(moved, name),
                                   shallow=False)
            self.assertTrue(same("frame-14.png"))
            self.assertFalse(same("frame-16.png"))


def scroller_colour(t):
    """The scroller's colour at scene time t, each part made in single precision, as the
    screen shows it: clamped to 0..1, in 8 bits."""
    f = np.float32
    red = f(math.cos(3 * t))
    green = f(math.cos(4 * t)) - f(math.cos(-2.013 * t))
    blue = f(math.cos(3 * t)) - f(math.cos(-1.013 * t))
    return np.round(np.clip([red, green, blue], 0, 1) * 255).astype(int)


class Opaque(unittest.TestCase):
    def test_the_scrollers_letters_are_opaque_in_their_colour(self):
        with tempfile.TemporaryDirectory() as out:
            # 70.5: the storm sky alone, through the same camera as at 85.
            result = render("--size", "640x360", "--levels", "0.2,0.1,0.1", "--out", out,
                            "70.5", "85")
            self.assertEqual(result.returncode, 0, result.stderr)
            sky = np.asarray(Image.open(os.path.join(out, "frame-70.5.png")).convert("RGBA"))
            frame = np.asarray(Image.open(os.path.join(out, "frame-85.png")).convert("RGBA"))
        letters = np.any(frame[..., :3] != sky[..., :3], axis=2)
        # A few letters of a few hundred pixels in all at this size.
        self.assertGreater(np.count_nonzero(letters), 200)
        # At 85 s the scroller's colour comes out (0, 165, 0), its alpha 0 to 0.3.
        off = np.abs(frame[letters][:, :3].astype(int) - scroller_colour(85.0)).max()
        self.assertLessEqual(off, 1)
        self.assertTrue(np.all(frame[letters][:, 3] == 255))
        self.assertTrue(np.all(frame[..., 3] == 255))


if __name__ == "__main__":
    unittest.main()
