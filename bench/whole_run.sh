#!/usr/bin/env bash
# Runs the whole demo (80 s of scene time) once on an X server of each size and reports the
# frames per second of each phase, the music's start before the first frame and the audio
# underruns with the decoder's lowest lead.
#   bench/whole_run.sh [build dir [WIDTHxHEIGHT...]]   (default build/test, 1280x720 1920x1080)
# On a small busy machine: bench/on_busy_cores.sh 0,1 200 bench/whole_run.sh build/test 1280x720
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${1:-$root/build/test}/bench/whole_run_bench"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080)
for size in "${sizes[@]}"; do
  xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$bench"
done
