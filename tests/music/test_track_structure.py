"""The committed track, read byte by byte: tag, frame headers and what must be absent."""

import unittest
import xml.etree.ElementTree as ET

from mp3_layout import frame_headers, read_id3v2
from paths import TRACK

EXPECTED_FRAMES = 7862
JOINT_STEREO = 1
MPEG1 = 3
LAYER3 = 1


class TrackStructureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = TRACK.read_bytes()
        cls.tag = read_id3v2(cls.data)
        cls.headers = frame_headers(cls.data, cls.tag.size)

    def test_id3v23_tag_holds_only_year_and_private_frames(self):
        self.assertEqual((self.tag.major, self.tag.revision), (3, 0))
        self.assertEqual(self.tag.flags, 0, "no unsynchronisation, extended header or experimental flag")
        self.assertEqual(set(self.tag.frames), {"TYER", "PRIV"})
        self.assertEqual(self.tag.padding.strip(b"\x00"), b"", "padding must be zero bytes")

    def test_year_frame_is_a_latin1_year(self):
        payload = self.tag.frames["TYER"]
        self.assertEqual(payload[0], 0, "text encoding byte: ISO-8859-1")
        year = payload[1:].decode("latin-1")
        self.assertRegex(year, r"^(19|20)\d\d$")

    def test_private_frame_carries_a_well_formed_xmp_packet(self):
        owner, _, packet = self.tag.frames["PRIV"].partition(b"\x00")
        self.assertEqual(owner, b"XMP")
        self.assertTrue(packet.startswith(b"<?xpacket begin="))
        self.assertRegex(packet.rstrip(), rb'<\?xpacket end="[rw]"\?>$')
        start = packet.index(b"<x:xmpmeta")
        end = packet.index(b"</x:xmpmeta>") + len(b"</x:xmpmeta>")
        root = ET.fromstring(packet[start:end])
        rdf = "{http://www.w3.org/1999/02/22-rdf-syntax-ns#}"
        self.assertIsNotNone(root.find(f"{rdf}RDF/{rdf}Description"))

    def test_frame_count(self):
        self.assertEqual(len(self.headers), EXPECTED_FRAMES)

    def test_every_frame_header(self):
        cases = [
            ("MPEG version 1", "version_bits", MPEG1),
            ("Layer III", "layer_bits", LAYER3),
            ("no CRC (protection bit set)", "protection_bit", 1),
            ("160 kbit/s", "kbps", 160),
            ("44,100 Hz", "rate", 44100),
            ("joint stereo", "mode", JOINT_STEREO),
            ("no emphasis", "emphasis", 0),
        ]
        for name, field, expected in cases:
            with self.subTest(name):
                wrong = [h.offset for h in self.headers if getattr(h, field) != expected]
                self.assertEqual(wrong, [], f"frames at these offsets are not {name}")

    def test_first_frame_is_audio_not_a_vbr_info_frame(self):
        first = self.data[self.headers[0].offset:self.headers[0].offset + self.headers[0].length]
        for marker in (b"Xing", b"Info", b"LAME", b"VBRI"):
            with self.subTest(marker=marker):
                self.assertNotIn(marker, first)

    def test_no_id3v1_trailer(self):
        self.assertNotEqual(self.data[-128:-125], b"TAG")
        last = self.headers[-1]
        self.assertEqual(last.offset + last.length, len(self.data), "nothing follows the last frame")


if __name__ == "__main__":
    unittest.main()
