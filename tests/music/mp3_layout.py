"""Byte-level reading of an MP3 file: the ID3v2 tag and the MPEG audio frame headers."""

from dataclasses import dataclass

MPEG1_LAYER3_KBPS = (0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320)
MPEG1_RATES = (44100, 48000, 32000)


@dataclass
class Tag:
    major: int
    revision: int
    flags: int
    size: int          # whole tag, header included
    frames: dict       # frame id -> payload
    padding: bytes


@dataclass
class FrameHeader:
    offset: int
    version_bits: int
    layer_bits: int
    protection_bit: int
    kbps: int
    rate: int
    padding: int
    mode: int
    emphasis: int

    @property
    def length(self):
        return 144 * self.kbps * 1000 // self.rate + self.padding


def syncsafe(raw):
    if any(b & 0x80 for b in raw):
        raise ValueError("syncsafe integer with a high bit set")
    return raw[0] << 21 | raw[1] << 14 | raw[2] << 7 | raw[3]


def read_id3v2(data):
    if data[:3] != b"ID3":
        raise ValueError("no ID3v2 tag at the start")
    size = 10 + syncsafe(data[6:10])
    frames, offset = {}, 10
    while offset + 10 <= size and data[offset] != 0:
        frame_id = data[offset:offset + 4].decode("ascii")
        length = int.from_bytes(data[offset + 4:offset + 8], "big")
        if offset + 10 + length > size:
            raise ValueError(f"frame {frame_id} runs past the tag")
        frames[frame_id] = data[offset + 10:offset + 10 + length]
        offset += 10 + length
    return Tag(data[3], data[4], data[5], size, frames, data[offset:size])


def read_frame_header(data, offset):
    h = int.from_bytes(data[offset:offset + 4], "big")
    if h >> 21 != 0x7FF:
        raise ValueError(f"no frame sync at byte {offset}")
    return FrameHeader(
        offset=offset,
        version_bits=(h >> 19) & 3,
        layer_bits=(h >> 17) & 3,
        protection_bit=(h >> 16) & 1,
        kbps=MPEG1_LAYER3_KBPS[(h >> 12) & 15],
        rate=MPEG1_RATES[(h >> 10) & 3],
        padding=(h >> 9) & 1,
        mode=(h >> 6) & 3,
        emphasis=h & 3,
    )


def frame_headers(data, start):
    """Every frame header from `start`, each frame's length taken from its header."""
    headers, offset = [], start
    while offset < len(data):
        header = read_frame_header(data, offset)
        headers.append(header)
        offset += header.length
    if offset != len(data):
        raise ValueError("the last frame runs past the end of the file")
    return headers
