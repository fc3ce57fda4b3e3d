#!/usr/bin/env bash
# Runs the whole demo (80 s of scene time) once on an X server of each size, playing through a
# sound server of its own (scripts/with-sound-server), and reports the frames per second of each
# phase, the music's start before the first frame, the decoder's underruns with its lowest lead,
# the underruns the sound server saw and how long after a frame its levels' sound is heard.
#   bench/whole_run.sh [build dir [WIDTHxHEIGHT...]]   (default build/test, 1280x720 1920x1080)
# On two cores: taskset -c 0,1 bench/whole_run.sh build/test 1280x720
# On a small busy machine: bench/on_busy_cores.sh 0,1 200 bench/whole_run.sh build/test 1280x720
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${1:-$root/build/test}/bench/whole_run_bench"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080)
for size in "${sizes[@]}"; do
  "$root/scripts/with-sound-server" \
    xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$bench"
done
