#!/usr/bin/env bash
# Plays the start of the track through the built program again and again on two busy cores
# (bench/on_busy_cores.sh) and counts the runs whose written sound is the track from its start,
# times 0.9, without a gap: the end-to-end test of that, run on its own.
#   bench/e2e_music_soak.sh [build dir] [runs]   (default build/test, 20 runs of about 6 s)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build/test}" && pwd)"
runs="${2:-20}"
export QUILLMERE_APP="$build/src/QuillmereApp"
export QUILLMERE_TRACK="$root/resources/wikistep2.mp3"
cd "$root/tests/e2e"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
passed=0
for run in $(seq "$runs"); do
  if "$root/bench/on_busy_cores.sh" 0,1 120 "$root/scripts/with-x-server" --screen 1024x640 \
    /usr/bin/python3 -m unittest -q \
    test_program.ProgramEndToEnd.test_the_track_plays_from_its_start_at_nine_tenths \
    >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "run $run: passed"
  else
    echo "run $run: FAILED: $(grep -m1 Error "$log" || true)"
  fi
done
echo "$passed of $runs runs passed on cores 0,1, ${BUSY_LOOPS_PER_CORE:-1} busy loop(s) on each;" \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$passed" -eq "$runs" ]
