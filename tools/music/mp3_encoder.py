"""LAME encoding of 16-bit PCM into bare MPEG-1 Layer III frames."""

import subprocess

import numpy as np

from timing import MP3_FRAMES, SAMPLE_RATE

LAME_OPTIONS = (
    "-r", "-s", str(SAMPLE_RATE / 1000), "--bitwidth", "16", "--signed", "--little-endian",
    "-m", "j", "-b", "160", "--cbr",
    "-t",               # no Xing/Info frame: the first frame is audio
    "--noreplaygain", "-q", "2", "--silent",
)


def to_pcm16(x, seed):
    """Float stereo in [-1, 1] to interleaved 16-bit samples with TPDF dither."""
    rng = np.random.default_rng(seed)
    dither = rng.uniform(-0.5, 0.5, x.shape) + rng.uniform(-0.5, 0.5, x.shape)
    return np.clip(np.round(x * 32767.0 + dither), -32768, 32767).astype("<i2")


def frame_count(data):
    """Walks the frame headers; every frame here is 160 kbit/s at 44.1 kHz."""
    count, offset = 0, 0
    while offset < len(data):
        header = int.from_bytes(data[offset:offset + 4], "big")
        if header >> 21 != 0x7FF:
            raise ValueError(f"no frame sync at byte {offset}")
        offset += 144 * 160000 // SAMPLE_RATE + ((header >> 9) & 1)
        count += 1
    return count


def encode(pcm):
    result = subprocess.run(("lame", *LAME_OPTIONS, "-", "-"), input=pcm.tobytes(),
                            capture_output=True, check=True)
    frames = frame_count(result.stdout)
    if frames != MP3_FRAMES:
        raise RuntimeError(f"LAME wrote {frames} frames, expected {MP3_FRAMES}")
    return result.stdout
