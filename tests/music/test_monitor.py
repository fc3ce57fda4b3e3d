"""The level maths the other tests rely on, checked against known inputs."""

import unittest

import numpy as np

import monitor

RATE = 44100


def tone(bin_index, windows, amplitude=1.0):
    t = np.arange(windows * monitor.WINDOW) / RATE
    x = amplitude * np.sin(2 * np.pi * bin_index * RATE / monitor.WINDOW * t)
    return np.stack([x, x], axis=1)


class MonitorTest(unittest.TestCase):
    def test_silence_gives_zero_levels(self):
        for name, level in monitor.levels(np.zeros((4 * monitor.WINDOW, 2))).items():
            with self.subTest(name):
                self.assertEqual(level.max(), 0.0)

    def test_full_scale_bin_centre_tones(self):
        # (level, bin, settled value): magnitude 0.21 (Blackman gain 0.42 / 2) times the
        # factor. Bin 1 is left out: its tone's mirror image at -1 leaks into it.
        for name, bin_index, settled in (("mid", 83, 1.47), ("high", 121, 4.19)):
            with self.subTest(name):
                level = monitor.levels(tone(bin_index, 30))[name]
                self.assertAlmostEqual(level[0], settled / 2, delta=0.02)
                self.assertAlmostEqual(level[-1], settled, delta=0.02)

    def test_channels_are_averaged(self):
        one_side = tone(83, 30)
        one_side[:, 1] = 0.0
        self.assertAlmostEqual(monitor.levels(one_side)["mid"][-1], 1.47 / 2, delta=0.01)

    def test_a_tone_between_the_bins_is_not_read(self):
        levels = monitor.levels(tone(50, 30))
        for name in ("mid", "high"):
            with self.subTest(name):
                self.assertLess(levels[name][-1], 1e-3)


if __name__ == "__main__":
    unittest.main()
