#!/usr/bin/env bash
# What a newcomer waits for on a later `scripts/run`: from the command to the demo's window on
# the screen, the build already done. One untimed run first (it builds when needed), then RUNS
# timed ones (default 5) on an X server of their own; prints each time and the median.
#   bench/run_to_window.sh [RUNS]
# Prefix it with `taskset -c 0,1` to measure a 2-core machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"

if [ -z "${QUILLMERE_ON_OWN_X_SERVER:-}" ]; then
  exec env QUILLMERE_ON_OWN_X_SERVER=1 "$root/scripts/with-x-server" "$0" "$runs"
fi

# Seconds from start until the window shows, then ends the run.
time_one_run() {
  local start run
  start=$(date +%s%N)
  SDL_AUDIODRIVER=dummy "$root/scripts/run" >/dev/null 2>&1 &
  run=$!
  until xdotool search --onlyvisible --name '^QuillmereApp$' >/dev/null 2>&1; do
    kill -0 "$run" 2>/dev/null || { echo "run_to_window: the demo ended early" >&2; exit 1; }
    sleep 0.02
  done
  local ms=$((($(date +%s%N) - start) / 1000000))
  printf '%d.%03d\n' $((ms / 1000)) $((ms % 1000))
  kill -TERM "$run"
  wait "$run" || true
}

time_one_run >/dev/null
times=()
for _ in $(seq "$runs"); do times+=("$(time_one_run)"); done
printf '%s s\n' "${times[@]}"
echo "median $(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p") s"
