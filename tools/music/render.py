"""Renders the arranged events into stereo stems, one per instrument group."""

import drums
import voices
from envelopes import automation
from filters import lowpass
from mixing import new_bus, place
from timing import BEAT_SECONDS, beat_sample, beat_seconds

# (gain, pan) of each drum sound.
DRUM_MIX = {
    "kick": (0.85, 0.5), "clap": (0.42, 0.5), "snare": (0.38, 0.5),
    "closed_hat": (1.1, 0.6), "open_hat": (0.8, 0.42), "ride": (0.55, 0.3),
    "shaker": (0.12, 0.7), "crash": (0.3, 0.5), "impact": (0.9, 0.5),
}
HAT_VARIANTS = 4


def _drum_sounds():
    sounds = {name: getattr(drums, name)() for name in DRUM_MIX if name != "closed_hat"}
    sounds["closed_hat"] = [drums.closed_hat(v) for v in range(HAT_VARIANTS)]
    return sounds


def _drums(events, n):
    bus = new_bus(n)
    sends = new_bus(n)
    sounds = _drum_sounds()
    for i, (kind, beat, velocity) in enumerate(sorted(events.hits, key=lambda h: (h[1], h[0]))):
        sound = sounds[kind]
        if kind == "closed_hat":
            sound = sound[i % HAT_VARIANTS]
        gain, pan = DRUM_MIX[kind]
        place(bus, beat_sample(beat), sound, gain * velocity, pan)
        if kind in ("clap", "snare", "crash"):
            place(sends, beat_sample(beat), sound, 0.5 * gain * velocity, pan)
    for beat, pitch, velocity in events.toms:
        place(bus, beat_sample(beat), drums.tom(pitch), 0.6 * velocity, 0.3 + pitch / 700.0)
    for end_beat, seconds in events.swells:
        sound = drums.reverse_crash(seconds)
        place(bus, beat_sample(end_beat) - len(sound), sound, 0.12)
    for i, (beat, seconds) in enumerate(events.risers):
        place(bus, beat_sample(beat), drums.riser(seconds, 100 + i), 0.16)
        place(sends, beat_sample(beat), drums.riser(seconds, 100 + i), 0.1)
    return bus, sends


def _notes(events, voice, n, render):
    bus = new_bus(n)
    for i, (beat, beats, midi, velocity) in enumerate(events.notes.get(voice, ())):
        place(bus, beat_sample(beat), render(midi, beats * BEAT_SECONDS, i), velocity)
    return bus


def _brightness_curve(events, n):
    points = [(beat_seconds(beat), value) for beat, value in events.brightness]
    return automation(points, n)[:, None]


def _pads(events, n):
    bus = new_bus(n)
    for beat, beats, notes in events.pads:
        place(bus, beat_sample(beat), voices.pad(notes, beats * BEAT_SECONDS))
    bright = _brightness_curve(events, n)
    return lowpass(bus, 600.0) * (1.0 - bright) + lowpass(bus, 6000.0) * bright


def render(events, n):
    """Stereo stems keyed by name; 'drum_sends' feeds the reverb only."""
    drum_bus, drum_sends = _drums(events, n)
    pluck = _notes(events, "pluck", n, lambda m, s, i: voices.pluck(m, s))
    bright = _brightness_curve(events, n)
    return {
        "drums": drum_bus,
        "drum_sends": drum_sends,
        "bass": _notes(events, "bass", n, lambda m, s, i: voices.bass(m, s, accent=0.5))
        + _notes(events, "acid", n, lambda m, s, i: voices.bass(m, s, accent=float(i % 4 == 2), acid=True)),
        "sub": _notes(events, "sub", n, lambda m, s, i: voices.sub(m, s)),
        "pads": _pads(events, n),
        "pluck": lowpass(pluck, 1200.0) * (1.0 - bright) + pluck * bright,
        "lead": lowpass(_notes(events, "lead", n, lambda m, s, i: voices.lead(m, s)), 5500.0),
    }
