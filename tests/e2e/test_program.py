"""The built program, run end to end on the X server that scripts/with-x-server gives it."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import numpy as np

import track_match


APP = os.environ.get("QUILLMERE_APP", "")
APP_WITHOUT_MAP = os.environ.get("QUILLMERE_APP_WITHOUT_MAP", "")
APP_WITHOUT_STORM_SKY = os.environ.get("QUILLMERE_APP_WITHOUT_STORM_SKY", "")
TRACK = os.environ.get("QUILLMERE_TRACK", "")


# Made for the module's tests, and for those of modules that take start() and these two.
RUNTIME_DIR = None


def setUpModule():
    global RUNTIME_DIR
    RUNTIME_DIR = tempfile.mkdtemp()


def tearDownModule():
    shutil.rmtree(RUNTIME_DIR)


# The size CMake asks of the X server: no other test uses it, so the full-screen window has
# something to prove.
SCREEN = (1024, 640)


def start(program, without=(), **env):
    # A runtime directory of its own keeps the system libraries from warning on stderr.
    env = {**os.environ, "SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": RUNTIME_DIR, **env}
    for name in without:
        env.pop(name, None)
    return subprocess.Popen([program], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def stop(process):
    """Kills the process if it still runs, and closes its pipes."""
    if process.poll() is None:
        process.kill()
    process.wait()
    process.stdout.close()
    process.stderr.close()


def one_line_of(err):
    lines = [line for line in err.splitlines() if line.strip()]
    assert len(lines) == 1, err
    return lines[0]


def find_window(process, title="QuillmereApp", timeout=90.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid),
                                "--name", f"^{title}$"], capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        if process.poll() is not None:
            raise AssertionError(f"program ended early: {process.returncode} {process.stderr.read()}")
        time.sleep(0.1)
    raise AssertionError("no window appeared")


def geometry(window):
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def screen_size():
    info = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    width = int(info.split("Width:")[1].split()[0])
    height = int(info.split("Height:")[1].split()[0])
    return width, height


def press_escape(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window, "key", "Escape"], check=True)


def thread_count(process):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("Threads:"):
                return int(line.split()[1])
    return 0


def wait_for_own_code(process, timeout=60.0):
    """Returns as soon as the program runs code of its own: its first threads are the image
    decodes that main() starts, tens of milliseconds before SDL starts."""
    deadline = time.monotonic() + timeout
    while thread_count(process) < 2:
        if process.poll() is not None:
            raise AssertionError(f"program ended early: {process.returncode}")
        if time.monotonic() > deadline:
            raise AssertionError("the program never started a thread")
        time.sleep(0.001)


class ProgramEndToEnd(unittest.TestCase):
    def start(self, program, without=(), **env):
        process = start(program, without, **env)
        self.addCleanup(stop, process)
        return process

    def test_window_covers_the_screen_and_escape_ends_the_run(self):
        self.process = self.start(APP)
        window = find_window(self.process)
        self.assertEqual(screen_size(), SCREEN)
        self.assertEqual(geometry(window), (0, 0, *SCREEN))
        time.sleep(1.0)
        self.assertIsNone(self.process.poll(), "the program must run until asked to stop")
        press_escape(window)
        self.assertEqual(self.process.wait(timeout=60), 0)

    def test_interrupt_and_terminate_end_the_run_like_escape(self):
        for sent in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=sent.name):
                self.process = self.start(APP)
                find_window(self.process)
                self.process.send_signal(sent)
                _, err = self.process.communicate(timeout=60)
                self.assertEqual(self.process.returncode, 0, err)

    def test_interrupt_and_terminate_in_start_up_end_the_run_like_escape(self):
        # As soon as main() runs, before SDL could catch either signal; then while it starts.
        for sent in (signal.SIGINT, signal.SIGTERM):
            for delay in (0.0, 0.05):
                with self.subTest(signal=sent.name, delay=delay):
                    self.process = self.start(APP)
                    wait_for_own_code(self.process)
                    time.sleep(delay)
                    self.process.send_signal(sent)
                    _, err = self.process.communicate(timeout=60)
                    self.assertEqual(self.process.returncode, 0, err)

    def test_a_minimised_window_keeps_the_run_going_until_escape(self):
        self.process = self.start(APP)
        window = find_window(self.process)
        # What a window manager does to the window it minimises.
        subprocess.run(["xdotool", "windowunmap", "--sync", window], check=True)
        time.sleep(1.0)
        self.assertIsNone(self.process.poll(), "the run goes on while nothing is drawn")
        subprocess.run(["xdotool", "windowmap", "--sync", window], check=True)
        press_escape(window)
        _, err = self.process.communicate(timeout=60)
        self.assertEqual(self.process.returncode, 0, err)

    def test_a_missing_resource_ends_start_up_with_one_clear_line(self):
        # The storm sky is decoded ahead of its step: its failure must still come out as one line.
        for program, number in ((APP_WITHOUT_MAP, 139), (APP_WITHOUT_STORM_SKY, 151)):
            with self.subTest(resource=number):
                self.process = self.start(program)
                _, err = self.process.communicate(timeout=60)
                self.assertEqual(self.process.returncode, 1, err)
                self.assertIn(f"Failed to load resource: #{number} type: IMAGE", one_line_of(err))

    def test_without_a_display_it_stops_with_one_line_instead_of_running_unseen(self):
        no_display = ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")
        # Without a runtime directory too, as in a container or a bare root shell.
        for without in (no_display, (*no_display, "XDG_RUNTIME_DIR")):
            with self.subTest(without=without):
                self.process = self.start(APP, without=without)
                _, err = self.process.communicate(timeout=60)
                self.assertEqual(self.process.returncode, 1)
                self.assertTrue(one_line_of(err).startswith("QuillmereApp stopped: no display"),
                                err)

    def test_without_a_sound_device_it_stops_with_one_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            # An ALSA without any device, also on a machine that has a sound card.
            no_devices = os.path.join(tmp, "alsa.conf")
            open(no_devices, "w").close()
            self.process = self.start(APP, SDL_AUDIODRIVER="alsa", ALSA_CONFIG_PATH=no_devices)
            _, err = self.process.communicate(timeout=60)
        self.assertEqual(self.process.returncode, 1)
        self.assertTrue(one_line_of(err).startswith(
            "QuillmereApp stopped: Cannot open the audio output device: "), err)

    def test_a_driver_without_glsl_430_reports_the_shader_and_quits(self):
        self.process = self.start(APP, GALLIUM_DRIVER="softpipe")
        _, err = self.process.communicate(timeout=120)
        self.assertEqual(self.process.returncode, 0, err)
        self.assertIn("Could not load & compile shader: VERTEX: ", err)

    def test_the_track_plays_from_its_start_at_nine_tenths(self):
        with tempfile.TemporaryDirectory() as tmp:
            written = os.path.join(tmp, "out.raw")
            self.process = self.start(APP, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=written)
            window = find_window(self.process)
            time.sleep(3.0)
            press_escape(window)
            self.assertEqual(self.process.wait(timeout=60), 0)
            out = np.fromfile(written, dtype=np.float32).reshape(-1, 2)
        played = track_match.sounding(out)
        self.assertGreater(len(played), 2 * 44100, "at least two seconds of music")
        track = track_match.decoded_track(TRACK, mp3_frames=400)
        _, differing = track_match.first_difference(played, track)
        self.assertIsNone(differing, "the written sound differs from the track")


if __name__ == "__main__":
    unittest.main()
