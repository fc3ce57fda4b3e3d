#!/usr/bin/env bash
# Runs a command pinned to the given cores while a busy loop spins on each of them: a small
# machine that something else keeps busy. BUSY_LOOPS_PER_CORE (default 1) loads it harder. The
# loops end with the command, at the latest after the time limit; the command's exit status is
# the script's.
#   bench/on_busy_cores.sh CORES SECONDS COMMAND [ARGUMENT...]   (CORES as taskset takes them: 0,1)
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 CORES SECONDS COMMAND [ARGUMENT...]" >&2
  exit 2
fi
cores="$1"
limit="$2"
shift 2

loops=()
stop() {
  for loop in "${loops[@]}"; do kill "$loop" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT
IFS=, read -ra each <<<"$cores"
for core in "${each[@]}"; do
  for _ in $(seq "${BUSY_LOOPS_PER_CORE:-1}"); do
    timeout "$limit" taskset -c "$core" sh -c 'while :; do :; done' &
    loops+=($!)
  done
done

status=0
taskset -c "$cores" "$@" || status=$?
exit "$status"
