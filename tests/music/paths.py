"""Where the tests find the track and the generator."""

import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
TRACK = REPO / "resources" / "wikistep2.mp3"
GENERATOR_DIR = REPO / "tools" / "music"
GENERATOR = GENERATOR_DIR / "generate.py"
PYTHON = "/usr/bin/python3"


def import_generator_modules():
    """Makes the generator's modules importable (they import each other by name)."""
    if str(GENERATOR_DIR) not in sys.path:
        sys.path.insert(0, str(GENERATOR_DIR))
