"""The generator's packaging: LAME's frame arithmetic and the ID3 tag writer."""

import unittest

import numpy as np

from mp3_layout import frame_headers, read_id3v2
from paths import import_generator_modules

import_generator_modules()
import id3_tag  # noqa: E402
import mp3_encoder  # noqa: E402
from timing import SAMPLES_PER_FRAME  # noqa: E402


def quiet_pcm(samples):
    t = np.arange(samples) / 44100.0
    x = 0.1 * np.sin(2 * np.pi * 440.0 * t)
    return mp3_encoder.to_pcm16(np.stack([x, x], axis=1), seed=0)


def lame_frames(samples):
    out = mp3_encoder.subprocess.run(("lame", *mp3_encoder.LAME_OPTIONS, "-", "-"),
                                     input=quiet_pcm(samples).tobytes(), capture_output=True,
                                     check=True).stdout
    return len(frame_headers(out, 0))


class FrameArithmeticTest(unittest.TestCase):
    def test_lame_writes_one_frame_more_than_the_samples_fill(self):
        # The rule behind TOTAL_SAMPLES, checked on short inputs at the edges.
        for samples, frames in ((10 * SAMPLES_PER_FRAME, 11), (10 * SAMPLES_PER_FRAME + 1, 12),
                                (9 * SAMPLES_PER_FRAME + 1, 11)):
            with self.subTest(samples=samples):
                self.assertEqual(lame_frames(samples), frames)

    def test_encoder_rejects_a_wrong_length(self):
        with self.assertRaisesRegex(RuntimeError, "expected 7862"):
            mp3_encoder.encode(quiet_pcm(10 * SAMPLES_PER_FRAME))


class Id3TagTest(unittest.TestCase):
    def test_tag_round_trips_through_an_independent_reader(self):
        xmp = id3_tag.xmp_packet(title="T", artist="A", tool="t", genre="g", tempo="137", key="Fm",
                                 rate=44100)
        raw = id3_tag.id3v23("2025", xmp)
        tag = read_id3v2(raw + b"\xff\xfb")
        self.assertEqual(tag.size, len(raw))
        self.assertEqual(tag.size, id3_tag.TAG_BYTES)
        self.assertEqual(tag.frames["TYER"], b"\x002025")
        self.assertEqual(tag.frames["PRIV"], b"XMP\x00" + xmp)

    def test_packet_too_large_for_the_tag_is_refused(self):
        with self.assertRaisesRegex(ValueError, "the tag holds"):
            id3_tag.id3v23("2025", b" " * id3_tag.TAG_BYTES)


if __name__ == "__main__":
    unittest.main()
