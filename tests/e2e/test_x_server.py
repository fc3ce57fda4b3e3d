"""scripts/with-x-server: the X server that the tests and the end-to-end runs get."""

import os
import subprocess
import unittest


WITH_X_SERVER = os.environ.get("WITH_X_SERVER", "")


def run(*command, **env):
    return subprocess.run([WITH_X_SERVER, *command], env={**os.environ, **env},
                          capture_output=True, text=True, timeout=60)


class WithXServer(unittest.TestCase):
    def test_the_server_survives_its_last_client_leaving(self):
        # A server that resets when its last client leaves forgets the root window's
        # properties (and drops a client that connects meanwhile).
        done = run("sh", "-c", "xprop -root -f QUILLMERE_MARK 8s -set QUILLMERE_MARK kept &&"
                               " xprop -root QUILLMERE_MARK")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn('QUILLMERE_MARK(STRING) = "kept"', done.stdout)

    def test_a_display_already_set_is_not_the_one_given(self):
        done = run("sh", "-c", 'echo "$DISPLAY"; xwininfo -root', DISPLAY=":4711")
        self.assertEqual(done.returncode, 0, done.stderr)
        display, info = done.stdout.split("\n", 1)
        self.assertNotEqual(display, ":4711")
        self.assertIn("Width: 1280", info)
        self.assertIn("Height: 720", info)

    def test_the_screen_size_is_the_one_asked_for(self):
        done = run("--screen", "320x200", "xwininfo", "-root")
        self.assertIn("Width: 320", done.stdout)
        self.assertIn("Height: 200", done.stdout)

    def test_the_command_status_is_passed_on_and_the_server_stopped(self):
        done = run("sh", "-c", 'echo "$DISPLAY"; exit 7')
        self.assertEqual(done.returncode, 7)
        display = done.stdout.strip()
        after = subprocess.run(["xprop", "-root", "-display", display],
                               capture_output=True, text=True, timeout=60)
        self.assertNotEqual(after.returncode, 0, "the server is still running")


if __name__ == "__main__":
    unittest.main()
