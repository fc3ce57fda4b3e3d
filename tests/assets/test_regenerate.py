#!/usr/bin/python3
"""Running each generator again, into a temporary directory, reproduces the
committed file byte for byte.

Usage: test_regenerate.py [GROUP]   GROUP: small (default), night, storm, all
The sky groups each take about 25-40 s on one core; CTest runs them as
separate tests so they can run side by side."""

import filecmp
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import assetcheck as ac  # noqa: E402

GROUPS = {
    "small": [("make_slide.py", "powerpoint800_600.jpg"),
              ("make_digit_texture.py", "10101_texture_1e.png"),
              ("make_glow.py", "bloom2.png"),
              ("make_head.py", "head.obj"),
              ("make_icon.py", "app_icon.ico")],
    "night": [("make_sky_night.py", "skybox_grimmnight_large.jpg")],
    "storm": [("make_sky_storm.py", "skybox_stormydays_large.jpg")],
}
GROUP = "small"


class Regenerate(unittest.TestCase):
    def test_byte_identical(self):
        names = sum(GROUPS.values(), []) if GROUP == "all" else GROUPS[GROUP]
        with tempfile.TemporaryDirectory() as tmp:
            for script, name in names:
                with self.subTest(script=script):
                    out = os.path.join(tmp, name)
                    t0 = time.time()
                    subprocess.run([sys.executable, os.path.join(ac.TOOLS, script), out],
                                   check=True)
                    sys.stderr.write("%s: %.1f s\n" % (script, time.time() - t0))
                    self.assertTrue(filecmp.cmp(out, ac.resource(name), shallow=False),
                                    "%s differs from resources/%s" % (script, name))


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] in list(GROUPS) + ["all"]:
        GROUP = sys.argv.pop(1)
    unittest.main()
