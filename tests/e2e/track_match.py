"""What the program played, against the track decoded by mpg123 at the voice's volume."""

import subprocess

import numpy as np

VOLUME = 0.9
SAMPLE_RATE = 44100


def decoded_track(path, mp3_frames=None):
    """The track as float stereo frames; only its first mp3_frames MPEG frames when given."""
    command = ["mpg123", "-q", "-s", "-e", "f32", "--stereo"]
    if mp3_frames is not None:
        command += ["-n", str(mp3_frames)]
    decoded = subprocess.run([*command, path], capture_output=True, check=True).stdout
    return np.frombuffer(decoded, dtype=np.float32).reshape(-1, 2)


def sounding(recording):
    """The recording from its first to its last frame that is not silent."""
    loud = np.flatnonzero(np.abs(recording).max(axis=1) > 0)
    if len(loud) == 0:
        return recording[:0]
    return recording[loud[0]:loud[-1] + 1]


def first_difference(played, track, tolerance=1e-4):
    """Where the played frames first differ from the track at the voice's volume by more than
    the tolerance, at the one offset where they start: (the track frame of the first played
    frame, the first differing played frame or None). The intro starts almost silent: the
    offset is found on a louder stretch, within a block of the start."""
    probe_at, probe_length = 66150, 2048
    probe = played[probe_at:probe_at + probe_length]
    errors = [np.abs(track[probe_at + shift:probe_at + shift + probe_length] * VOLUME - probe).max()
              for shift in range(0, 1024)]
    shift = int(np.argmin(errors))
    expected = track[shift:shift + len(played)] * VOLUME
    differing = np.flatnonzero(np.abs(played[:len(expected)] - expected).max(axis=1) > tolerance)
    if len(differing):
        return shift, int(differing[0])
    return shift, (len(expected) if len(expected) < len(played) else None)
