"""The built program playing through a real sound server (scripts/with-sound-server) while it
renders the city, as people hear it: the server's sink has a deadline that no test driver has."""

import os
import re
import subprocess
import tempfile
import time
import unittest

import numpy as np

import track_match
from test_program import APP, TRACK, find_window, press_escape, setUpModule, start, stop, \
    tearDownModule  # noqa: F401 (the module fixtures make start()'s runtime directory)

WITH_SOUND_SERVER = os.environ.get("WITH_SOUND_SERVER", "")
MONITOR = os.environ.get("SOUND_SERVER_MONITOR", "")
SERVER_LOG = os.environ.get("SOUND_SERVER_LOG", "")

# Scene time 20 s: ten seconds into the city, the heaviest frames of the run.
RUN_SECONDS = 20.0

# PulseAudio's note when a stream it plays has run dry, whether it said so or not.
UNDERRUN = re.compile(r"(Implicit|Actual) underrun of '")


def record(path):
    """Records the sink's monitor in the sink's own format, float stereo at 44,100 Hz."""
    return subprocess.Popen(["parec", "-d", MONITOR, "--raw", "--format=float32le",
                             "--rate=44100", "--channels=2", path],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def server_log_size():
    return os.path.getsize(SERVER_LOG)


def underruns_in_server_log(up_to):
    with open(SERVER_LOG, "rb") as log:
        text = log.read(up_to).decode(errors="replace")
    return [line.strip() for line in text.splitlines() if UNDERRUN.search(line)]


@unittest.skipUnless(MONITOR and SERVER_LOG, "needs scripts/with-sound-server")
class PlayedThroughASoundServer(unittest.TestCase):
    def test_the_city_plays_the_track_without_an_underrun_or_a_skip(self):
        with tempfile.TemporaryDirectory() as tmp:
            recorded = os.path.join(tmp, "recorded.raw")
            recorder = record(recorded)
            self.addCleanup(stop, recorder)
            process = start(APP, SDL_AUDIODRIVER="pulseaudio")
            self.addCleanup(stop, process)
            window = find_window(process)
            time.sleep(RUN_SECONDS)
            before_escape = server_log_size()
            press_escape(window)
            _, err = process.communicate(timeout=60)
            self.assertEqual(process.returncode, 0, err)
            recorder.terminate()
            recorder.wait(timeout=30)
            recording = np.fromfile(recorded, dtype=np.float32).reshape(-1, 2)

        self.assertEqual(underruns_in_server_log(before_escape), [],
                         "the server ran out of sound to play")
        played = track_match.sounding(recording)
        self.assertGreater(len(played), (RUN_SECONDS - 2) * track_match.SAMPLE_RATE,
                           "the recording holds the run's music")
        _, differing = track_match.first_difference(played, track_match.decoded_track(TRACK))
        if differing is not None:
            self.fail(f"the recording leaves the track {differing / track_match.SAMPLE_RATE:.3f} s"
                      " after the music starts")


class WithSoundServer(unittest.TestCase):
    def test_the_command_status_is_passed_on_and_the_server_stopped(self):
        done = subprocess.run([WITH_SOUND_SERVER, "sh", "-c",
                               'pactl info >/dev/null && echo "$PULSE_SERVER"; exit 7'],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 7, done.stderr)
        server = done.stdout.strip()
        self.assertTrue(server.startswith("unix:"), done.stdout)
        after = subprocess.run(["pactl", "info"], env={**os.environ, "PULSE_SERVER": server},
                               capture_output=True, text=True, timeout=60)
        self.assertNotEqual(after.returncode, 0, "the server still answers")


if __name__ == "__main__":
    unittest.main()
