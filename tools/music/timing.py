"""Sample rate, tempo and the musical grid shared by every part of the generator."""

SAMPLE_RATE = 44100
BPM = 137.0
BEAT_SECONDS = 60.0 / BPM
BEATS_PER_BAR = 4
BAR_SECONDS = BEAT_SECONDS * BEATS_PER_BAR

# Bar 0 starts after a short swell so that the bar lines fall on the picture's cuts.
FIRST_BAR_SECONDS = 1.2

# LAME turns N samples into ceil(N / 1152) + 1 frames; this N is the largest giving 7,862.
MP3_FRAMES = 7862
SAMPLES_PER_FRAME = 1152
TOTAL_SAMPLES = (MP3_FRAMES - 1) * SAMPLES_PER_FRAME


def beat_seconds(beat):
    """Time of an absolute beat (beat 0 is the first beat of bar 0)."""
    return FIRST_BAR_SECONDS + beat * BEAT_SECONDS


def beat_sample(beat):
    return int(round(beat_seconds(beat) * SAMPLE_RATE))


def bar_seconds(bar):
    return beat_seconds(bar * BEATS_PER_BAR)


def seconds_to_samples(seconds):
    return int(round(seconds * SAMPLE_RATE))
