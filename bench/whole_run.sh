#!/usr/bin/env bash
# Runs the whole demo (80 s of scene time) once on an X server of each size and reports the
# frames per second of each phase and the audio underruns.
#   bench/whole_run.sh [build dir]   (default build/test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${1:-$root/build/test}/bench/whole_run_bench"
for size in 1280x720 1920x1080; do
  xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$bench"
done
