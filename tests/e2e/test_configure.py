"""scripts/configure: CMake runs only for a build directory that is new or was configured from
another place or with other options."""

import os
import subprocess
import tempfile
import unittest


CONFIGURE = os.environ.get("QUILLMERE_CONFIGURE", "")


def configure(build, *options, **env):
    return subprocess.run([CONFIGURE, build, "-DBUILD_TESTING=OFF", *options],
                          env={**os.environ, **env}, capture_output=True, text=True, timeout=300)


def cached(build, name):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    return None


class Configure(unittest.TestCase):
    def test_configures_a_new_directory_once_and_again_for_other_options(self):
        with tempfile.TemporaryDirectory() as build:
            first = configure(build, "-DCMAKE_BUILD_TYPE=Release")
            self.assertEqual(first.returncode, 0, first.stderr)
            self.assertIn("Build files have been written", first.stdout)
            self.assertEqual(cached(build, "CMAKE_BUILD_TYPE"), "Release")

            again = configure(build, "-DCMAKE_BUILD_TYPE=Release")
            self.assertEqual(again.returncode, 0, again.stderr)
            self.assertEqual(again.stdout, "", "nothing to do for a configured directory")

            other = configure(build, "-DCMAKE_BUILD_TYPE=Debug")
            self.assertEqual(other.returncode, 0, other.stderr)
            self.assertIn("Build files have been written", other.stdout)
            self.assertEqual(cached(build, "CMAKE_BUILD_TYPE"), "Debug")

    def test_a_failed_configuration_is_tried_again_with_the_same_options(self):
        with tempfile.TemporaryDirectory() as build:
            self.assertEqual(configure(build, "-DCMAKE_BUILD_TYPE=Release").returncode, 0)
            # As when a library is missing: pkg-config finds none.
            failed = configure(build, "-DCMAKE_BUILD_TYPE=Debug", PKG_CONFIG_LIBDIR=build)
            self.assertNotEqual(failed.returncode, 0)
            retried = configure(build, "-DCMAKE_BUILD_TYPE=Debug")
            self.assertEqual(retried.returncode, 0, retried.stderr)
            self.assertIn("Build files have been written", retried.stdout)


if __name__ == "__main__":
    unittest.main()
