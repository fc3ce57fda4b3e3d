"""The composition: chords, themes and the section plan, as plain data.

Bars are counted from bar 0 (see timing); each section names its chord
loop, its parts and any transposition. Beats inside themes are counted
from the start of a four-bar phrase.
"""

from dataclasses import dataclass, field

NOTE_NAMES = {"C": 0, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "Gb": 6, "G": 7, "Ab": 8, "A": 9, "Bb": 10, "B": 11}

# Pitch classes of each chord, root first.
CHORDS = {
    "Fm": (5, 8, 0),
    "Db": (1, 5, 8),
    "Ab": (8, 0, 3),
    "Eb": (3, 7, 10),
    "Bbm": (10, 1, 5),
    "C": (0, 4, 7),
}

MAIN = ("Fm", "Db", "Ab", "Eb")
NIGHT = ("Db", "Eb", "Fm", "Fm")
SCROLL = ("Fm", "Eb", "Db", "C")
DARK = ("Bbm", "Fm", "Db", "C")


def note(name):
    """'Ab4' -> 68 (MIDI)."""
    return NOTE_NAMES[name[:-1]] + 12 * (int(name[-1]) + 1)


def _theme(text):
    """'C5 0 .75, Ab4 .75 .75' -> [(beat, beats, midi), ...]."""
    events = []
    for item in text.split(","):
        name, start, length = item.split()
        events.append((float(start), float(length), note(name)))
    return tuple(events)


THEMES = {
    # Syncopated 3-3-2 hook over MAIN.
    "A": _theme("C5 0 .75, Ab4 .75 .75, F4 1.5 .5, Ab4 2 .5, C5 2.5 .5, F5 3 1,"
                "F5 4 .75, Eb5 4.75 .75, Db5 5.5 .5, C5 6 .5, Db5 6.5 .5, Ab4 7 1,"
                "C5 8 .75, Eb5 8.75 .75, Ab5 9.5 1, G5 10.5 .5, Eb5 11 1,"
                "G5 12 .75, F5 12.75 .75, Eb5 13.5 .5, Bb4 14 .5, C5 14.5 .5, Eb5 15 .5, G5 15.5 .5"),
    # Long-note answer above MAIN.
    "B": _theme("Ab5 0 1.5, G5 1.5 .5, F5 2 1, C5 3 1,"
                "Db5 4 .5, F5 4.5 1, Ab5 5.5 1.5, Bb5 7 1,"
                "C6 8 1.5, Bb5 9.5 .5, Ab5 10 1, Eb5 11 1,"
                "G5 12 1.5, Ab5 13.5 .5, Bb5 14 1, G5 15 1"),
    # Falling sequence over SCROLL, ending on the major chord.
    "C": _theme("C5 0 .5, F5 .5 .5, Ab5 1 .5, G5 1.5 .5, F5 2 .75, Eb5 2.75 .75, C5 3.5 .5,"
                "Bb4 4 .5, Eb5 4.5 .5, G5 5 .5, F5 5.5 .5, Eb5 6 .75, Db5 6.75 .75, Bb4 7.5 .5,"
                "Ab4 8 .5, Db5 8.5 .5, F5 9 .5, Eb5 9.5 .5, Db5 10 .75, C5 10.75 .75, Ab4 11.5 .5,"
                "G4 12 .5, C5 12.5 .5, E5 13 1, G5 14 .75, E5 14.75 .75, C5 15.5 .5"),
}


@dataclass(frozen=True)
class Section:
    name: str
    start_bar: int
    end_bar: int
    chords: tuple
    drums: frozenset = frozenset()
    bass: str = ""
    leads: tuple = ()
    arp: bool = False
    pad_brightness: float = 0.6
    build_bars: int = 0
    fill: bool = False
    crash: bool = True
    transpose: int = 0
    extras: frozenset = field(default_factory=frozenset)


FULL = frozenset({"kick", "clap", "hats16", "open_hat"})
PEAK = FULL | {"ride", "snare_layer"}

SECTIONS = (
    Section("intro", 0, 5, MAIN, frozenset({"shaker_late"}), "sub_late", arp=True,
            pad_brightness=0.15, build_bars=1, crash=False, extras=frozenset({"lead_in"})),
    Section("drop", 5, 11, MAIN, FULL, "rolling", ("A",)),
    Section("night", 11, 14, NIGHT, frozenset({"kick", "clap", "hats8", "shaker"}), "offbeat",
            arp=True, pad_brightness=0.8, fill=True),
    Section("greetings", 14, 20, MAIN, frozenset({"kick", "clap", "hats16", "ride"}), "rolling",
            ("B",), arp=True),
    Section("groove", 20, 27, DARK, FULL, "acid", arp=True, pad_brightness=0.35, build_bars=1),
    Section("full", 27, 36, MAIN, PEAK, "rolling", ("A",), arp=True, fill=True),
    Section("rise", 36, 39, MAIN, frozenset({"kick", "hats16"}), "offbeat", ("B",),
            pad_brightness=0.9, build_bars=3),
    Section("break", 39, 40, ("Fm",), frozenset(), "", pad_brightness=0.2, crash=False,
            extras=frozenset({"impact", "swell"})),
    Section("scroll", 40, 48, SCROLL, FULL, "rolling", ("C",)),
    Section("scroll_arp", 48, 56, SCROLL, FULL | {"ride"}, "acid", ("C",), arp=True, fill=True),
    Section("breakdown", 56, 64, MAIN, frozenset({"hats8", "shaker"}), "sub", ("A",), arp=True,
            pad_brightness=0.9, build_bars=1, crash=False),
    Section("return", 64, 72, MAIN, FULL, "rolling", ("A", "A+12")),
    Section("answer", 72, 80, MAIN, FULL | {"ride"}, "rolling", ("B",), arp=True, fill=True),
    Section("acid", 80, 88, DARK, FULL | {"shaker"}, "acid", arp=True, pad_brightness=0.3, fill=True),
    Section("scroll_again", 88, 96, SCROLL, FULL | {"ride"}, "rolling", ("C",), arp=True, build_bars=1),
    Section("climax", 96, 104, MAIN, PEAK, "rolling", ("A", "B"), arp=True, transpose=2),
    Section("finale", 104, 112, SCROLL, PEAK, "acid", ("C", "C+12"), arp=True, fill=True,
            transpose=2),
    Section("outro", 112, 115, MAIN, frozenset({"kick", "hats8", "shaker"}), "offbeat", ("A",),
            arp=True, pad_brightness=0.4, fill=True, transpose=2),
    Section("ending", 115, 116, ("Fm",), pad_brightness=0.5, crash=False, transpose=2,
            extras=frozenset({"last_hit"})),
)
