"""The program built with AddressSanitizer and UBSan (by run_sanitized.sh), run end to end."""

import os
import sys
import time
import unittest

import numpy as np
from PIL import ImageGrab

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
# With its module fixtures, which make and remove the runtime directory that start() gives.
from test_program import (find_window, press_escape, setUpModule, start,  # noqa: E402,F401
                          stop, tearDownModule)


APP = os.environ.get("QUILLMERE_SANITIZED_APP", "")
KEEP_LIBRARIES_LOADED = os.environ.get("QUILLMERE_KEEP_LIBRARIES_LOADED", "")
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                            "lsan_system_libraries.supp")
# A sanitized program starts and draws several times slower; these only bound a hang.
PATIENCE = 300


def city_on_screen():
    # The city's cubes carry the blue digit texture; until the city shows, the screen's left
    # edge beside the slide holds only the dark level colour.
    screen = np.asarray(ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB"))
    edge = screen[:, :screen.shape[1] // 8].astype(int)
    blue = (edge[..., 2] > edge[..., 0] + 60) & (edge[..., 2] > 90)
    return blue.mean() > 0.02


class SanitizedRun(unittest.TestCase):
    def tearDown(self):
        if getattr(self, "process", None):
            stop(self.process)

    def assert_running(self):
        if self.process.poll() is not None:
            self.fail(f"the program ended with {self.process.returncode}:\n"
                      f"{self.process.stderr.read()}")

    def test_a_run_through_the_city_ends_on_escape_with_no_report(self):
        self.process = start(
            APP, LD_PRELOAD=KEEP_LIBRARIES_LOADED,
            # The preloaded library comes before the sanitizer's runtime, which is fine here.
            ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=1",
            LSAN_OPTIONS=f"suppressions={SUPPRESSIONS}:print_suppressions=0",
            UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1",
            # Without a session bus, libdbus forks to start one while the image decoding
            # threads may hold the sanitizer's allocator lock, and the child hangs on it (the
            # sanitizer's allocator, unlike glibc's, is not reset in a forked child). A bus
            # address that fails at once keeps it from forking.
            DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/quillmere-no-bus")
        window = find_window(self.process, timeout=PATIENCE)
        deadline = time.monotonic() + PATIENCE
        while not city_on_screen():
            self.assert_running()
            self.assertLess(time.monotonic(), deadline, "the city never showed")
            time.sleep(0.5)
        # A few seconds of frames through the city.
        time.sleep(3.0)
        self.assert_running()
        press_escape(window)
        _, err = self.process.communicate(timeout=PATIENCE)
        self.assertEqual(self.process.returncode, 0, err)
        self.assertEqual(err.strip(), "", "no sanitizer report")


if __name__ == "__main__":
    unittest.main()
