#!/usr/bin/python3
"""Synthesises the demo's music track and writes it as a tagged MP3.

Usage: generate.py OUTPUT.mp3 [--mix MIX.npy]
The optional .npy receives the float mix before 16-bit conversion.
"""

import argparse
import sys
import time
from pathlib import Path

import numpy as np

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(Path(__file__).resolve().parent))

import arrangement  # noqa: E402
import id3_tag  # noqa: E402
import mixdown  # noqa: E402
import mp3_encoder  # noqa: E402
import render  # noqa: E402
from timing import BPM, SAMPLE_RATE, TOTAL_SAMPLES  # noqa: E402

TITLE = "Cube City Nights"
YEAR = "2025"


def synthesise():
    events = arrangement.build()
    stems = render.render(events, TOTAL_SAMPLES)
    kicks = [beat for kind, beat, _ in events.hits if kind == "kick"]
    return mixdown.mix(stems, kicks)


def track_bytes(mix):
    xmp = id3_tag.xmp_packet(title=TITLE, artist="The demo team", tool="tools/music/generate.py",
                             genre="Trance", tempo=f"{BPM:g}", key="Fm", rate=SAMPLE_RATE)
    return id3_tag.id3v23(YEAR, xmp) + mp3_encoder.encode(mp3_encoder.to_pcm16(mix, seed=1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=Path)
    parser.add_argument("--mix", type=Path, help="also save the float mix (.npy)")
    args = parser.parse_args()
    started = time.monotonic()
    mix = synthesise()
    if args.mix:
        np.save(args.mix, mix.astype(np.float32))
    args.output.write_bytes(track_bytes(mix))
    peak_db = 20 * np.log10(np.abs(mix).max())
    print(f"{args.output}: peak {peak_db:.2f} dBFS, {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
