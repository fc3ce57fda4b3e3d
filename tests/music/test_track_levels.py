"""The decoded track as the picture hears it: levels, beat, tempo, headroom and layout."""

import unittest

import numpy as np

import decoded_track as track
from paths import import_generator_modules

import_generator_modules()
from timing import BPM, beat_seconds  # noqa: E402

DROP_SECONDS = 10.2
WINDOWS_PER_SECOND = 44100 / 512


def beat_depth(level, period, mask):
    """(max - min) / mean of the level averaged over 8 phases of `period`."""
    phase = ((track.window_times()[mask] - beat_seconds(0)) / period) % 1.0
    bins = np.floor(phase * 8).astype(int)
    profile = np.array([level[mask][bins == i].mean() for i in range(8)])
    return (profile.max() - profile.min()) / profile.mean()


def tempo_from(level):
    """BPM from the strongest autocorrelation at a one-bar lag between 125 and 140 BPM."""
    x = level - level.mean()
    lags = np.arange(int(240 / 141 * WINDOWS_PER_SECOND), int(240 / 124 * WINDOWS_PER_SECOND) + 1)
    score = [np.dot(x[:-lag], x[lag:]) for lag in lags]
    return 240 * WINDOWS_PER_SECOND / lags[int(np.argmax(score))]


class TrackLevelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.levels = track.levels()
        cls.after_intro = track.between(DROP_SECONDS, 1e9)

    def test_bass_level_is_up_after_the_intro(self):
        bass = self.levels["bass"][self.after_intro]
        self.assertGreater((bass > 0.1).mean(), 0.9)

    def test_levels_stay_in_the_picture_range(self):
        # (level, lowest 90th percentile after the intro): the floors catch a
        # bass or cymbal that misses its bin.
        for name, floor in (("bass", 0.3), ("mid", 0.06), ("high", 0.06)):
            with self.subTest(name):
                level = self.levels[name]
                self.assertGreater(np.percentile(level[self.after_intro], 90), floor)
                self.assertLess(np.percentile(level, 99), 1.5)
                self.assertLess(level.max(), 3.0)

    def test_levels_pulse_with_the_beat(self):
        beat = 60.0 / BPM
        for name, min_depth in (("bass", 0.3), ("mid", 0.8), ("high", 0.8)):
            with self.subTest(name):
                level = self.levels[name]
                on_beat = beat_depth(level, beat, self.after_intro)
                self.assertGreater(on_beat, min_depth)
                for detuned in (0.9, 1.1):
                    self.assertGreater(on_beat, 4 * beat_depth(level, beat * detuned, self.after_intro))

    def test_tempo_is_steady_and_in_range(self):
        bass = self.levels["bass"]
        middle = 0.5 * (DROP_SECONDS + track.window_times()[-1])
        for name, mask in (("first half", track.between(DROP_SECONDS, middle)),
                           ("second half", track.between(middle, 1e9))):
            with self.subTest(name):
                bpm = tempo_from(bass[mask])
                self.assertTrue(125 <= bpm <= 140, bpm)
                self.assertAlmostEqual(bpm, BPM, delta=1.0)

    def test_peaks_below_minus_1_dbfs_and_no_dc_offset(self):
        pcm = track.pcm()
        self.assertLess(np.abs(pcm).max(), 10 ** (-1 / 20))
        for channel, mean in enumerate(pcm.mean(axis=0)):
            with self.subTest(channel=channel):
                self.assertLess(abs(mean), 1e-3)

    def test_sections_land_on_the_picture_cuts(self):
        pcm = track.pcm()

        def rms(start, end):
            return np.sqrt((pcm[int(start * 44100):int(end * 44100)] ** 2).mean())

        def mean_level(name, start, end):
            return self.levels[name][track.between(start, end)].mean()

        with self.subTest("quiet intro under the title and slide"):
            self.assertLess(rms(3.0, 9.0), 0.35 * rms(11.0, 19.0))
        with self.subTest("the beat drops at about 9.7 s"):
            self.assertLess(mean_level("bass", 8.0, 9.6), 0.5 * mean_level("bass", 10.5, 12.0))
        with self.subTest("cymbals stop for the storm-sky break, 69 to 71 s"):
            break_mid = mean_level("mid", 69.8, 71.0)
            self.assertLess(break_mid, 0.25 * mean_level("mid", 60.0, 64.0))
            self.assertLess(break_mid, 0.25 * mean_level("mid", 73.0, 77.0))


if __name__ == "__main__":
    unittest.main()
