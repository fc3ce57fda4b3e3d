"""Turns the section plan into timed events: drum hits, notes, chords and automation.

All times are in beats from bar 0; velocities are 0..1.
"""

from dataclasses import dataclass, field

from score import CHORDS, SECTIONS, THEMES, note
from timing import BEAT_SECONDS, BEATS_PER_BAR, FIRST_BAR_SECONDS

HAT16_VELOCITY = (0.35, 0.2, 1.0, 0.2)
SHAKER_VELOCITY = (0.35, 0.6, 0.9, 0.6)
ACID_STEPS = (0, 0, 12, 0, 0, 12, 0, 7, 0, 0, 12, 0, 10, 0, 12, 0)
ACID_ACCENTS = (0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1)
ARP_STEPS = (0, 1, 2, 3, 1, 2, 3, 2)
FILL_TOMS_HZ = (210.0, 175.0, 140.0, 110.0)


@dataclass
class Events:
    hits: list = field(default_factory=list)        # (kind, beat, velocity)
    toms: list = field(default_factory=list)        # (beat, pitch_hz, velocity)
    swells: list = field(default_factory=list)      # (end_beat, seconds)
    risers: list = field(default_factory=list)      # (beat, seconds)
    notes: dict = field(default_factory=dict)       # voice -> [(beat, beats, midi, velocity)]
    pads: list = field(default_factory=list)        # (beat, beats, midi notes)
    brightness: list = field(default_factory=list)  # (beat, 0..1)

    def note(self, voice, beat, beats, midi, velocity=1.0):
        self.notes.setdefault(voice, []).append((beat, beats, midi, velocity))


def _voiced(pitch_classes, low):
    """Each pitch class placed in the octave starting at `low`."""
    return sorted(low + (pc - low) % 12 for pc in pitch_classes)


def _bass_root(chord):
    return _voiced(CHORDS[chord][:1], 36)[0]


def _drums(ev, section, bar, beat0, last_bar):
    drums = section.drums
    fill_now = section.fill and last_bar
    for b in range(BEATS_PER_BAR):
        if "kick" in drums and not (fill_now and b == 3):
            ev.hits.append(("kick", beat0 + b, 1.0))
        if "clap" in drums and b in (1, 3) and not (fill_now and b == 3):
            ev.hits.append(("clap", beat0 + b, 1.0))
            if "snare_layer" in drums:
                ev.hits.append(("snare", beat0 + b, 0.5))
        if "ride" in drums:
            ev.hits.append(("ride", beat0 + b, 0.6))
        for s in range(4):
            at = beat0 + b + s / 4
            if "hats16" in drums:
                kind = "open_hat" if s == 2 and "open_hat" in drums else "closed_hat"
                ev.hits.append((kind, at, HAT16_VELOCITY[s]))
            elif "hats8" in drums and s == 2:
                ev.hits.append(("closed_hat", at, 0.9))
            late_ok = bar >= section.start_bar + 2
            if "shaker" in drums or ("shaker_late" in drums and late_ok):
                ev.hits.append(("shaker", at, SHAKER_VELOCITY[s]))
    if fill_now:
        for i, pitch in enumerate(FILL_TOMS_HZ):
            ev.toms.append((beat0 + 3 + i / 4, pitch, 0.7 + 0.1 * i))


def _build(ev, section, bar, beat0):
    """Snare roll that tightens towards the next section."""
    into = bar - (section.end_bar - section.build_bars)
    if into < 0:
        return
    if into == 0:
        ev.risers.append((beat0, section.build_bars * BEATS_PER_BAR * BEAT_SECONDS))
    steps = (4, 8, 16)[max(0, 3 - section.build_bars + into)]
    for i in range(steps):
        progress = (into + i / steps) / section.build_bars
        ev.hits.append(("snare", beat0 + i * BEATS_PER_BAR / steps, 0.3 + 0.7 * progress))


def _bass(ev, section, bar, beat0, chord):
    root = _bass_root(chord) + section.transpose
    style = section.bass
    if style in ("sub", "sub_late"):
        if style == "sub" or bar >= section.start_bar + 2:
            ev.note("sub", beat0, BEATS_PER_BAR, root, 1.0 if style == "sub" else 0.5)
        return
    for step in range(16):
        at = beat0 + step / 4
        if style == "rolling" and step % 4:
            ev.note("bass", at, 0.2, root, 1.0 if step % 4 == 2 else 0.8)
        elif style == "offbeat" and step % 4 == 2:
            ev.note("bass", at, 0.45, root, 1.0)
        elif style == "acid":
            ev.note("acid", at, 0.22, root + ACID_STEPS[step], 0.6 + 0.4 * ACID_ACCENTS[step])


def _arp(ev, section, beat0, chord):
    tones = _voiced(CHORDS[chord], 65)
    tones = [t + section.transpose for t in tones + [tones[0] + 12]]
    for step in range(16):
        velocity = 1.0 if step % 4 == 2 else 0.7
        ev.note("pluck", beat0 + step / 4, 0.25, tones[ARP_STEPS[step % 8]], velocity)


def _leads(ev, section):
    first = section.start_bar * BEATS_PER_BAR
    end = section.end_bar * BEATS_PER_BAR
    for index, name in enumerate(section.leads):
        theme, _, shift = name.partition("+")
        # A second line sits under the first; an octave doubling only adds sheen.
        velocity = 1.0 if index == 0 else (0.45 if shift else 0.6)
        for phrase in range(first, end, 16):
            for beat, beats, midi in THEMES[theme]:
                at = phrase + beat
                if at < end:
                    ev.note("lead", at, min(beats, end - at), midi + int(shift or 0) + section.transpose,
                            velocity)


def _extras(ev, section, beat0):
    if "lead_in" in section.extras:
        ev.swells.append((beat0, FIRST_BAR_SECONDS))
    if "swell" in section.extras:
        ev.swells.append((section.end_bar * BEATS_PER_BAR, BEATS_PER_BAR * BEAT_SECONDS))
    if "impact" in section.extras:
        ev.hits += [("impact", beat0, 1.0), ("crash", beat0, 1.0)]
    if "last_hit" in section.extras:
        ev.hits += [("kick", beat0, 1.0), ("crash", beat0, 1.0), ("impact", beat0, 0.6)]
        root = _bass_root("Fm") + section.transpose
        ev.note("sub", beat0, 2, root, 1.0)
        ev.note("lead", beat0, 3, note("F5") + section.transpose, 0.8)


def _section(ev, section):
    beat0 = section.start_bar * BEATS_PER_BAR
    if section.crash:
        ev.hits.append(("crash", beat0, 1.0))
    ev.brightness.append((beat0, section.pad_brightness))
    _extras(ev, section, beat0)
    _leads(ev, section)
    for bar in range(section.start_bar, section.end_bar):
        chord = section.chords[(bar - section.start_bar) % len(section.chords)]
        at = bar * BEATS_PER_BAR
        last_bar = bar == section.end_bar - 1
        _drums(ev, section, bar, at, last_bar)
        if section.build_bars:
            _build(ev, section, bar, at)
        if section.bass:
            _bass(ev, section, bar, at, chord)
        if section.arp:
            _arp(ev, section, at, chord)
        ev.pads.append((at, BEATS_PER_BAR, _pad_notes(chord, section.transpose)))
    if section.build_bars:
        end = section.end_bar * BEATS_PER_BAR
        ev.brightness.append((end - section.build_bars * BEATS_PER_BAR, section.pad_brightness))
        ev.brightness.append((end - 0.01, 1.0))


def _pad_notes(chord, transpose):
    return tuple(n + transpose for n in _voiced(CHORDS[chord], 53) + [_voiced(CHORDS[chord][:1], 65)[0]])


def build():
    ev = Events()
    for section in SECTIONS:
        _section(ev, section)
    ev.brightness.sort()
    return ev
