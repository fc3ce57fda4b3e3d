#!/usr/bin/env bash
# Builds the digit-map fuzzer with clang and runs it for a bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1/fuzz"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DSRC_DIR="$here/../../src" >/dev/null
cmake --build "$build" >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
printf '64;64;0123;' >"$corpus/seed"
"$build/digit_map_fuzzer" -max_total_time="${FUZZ_SECONDS:-30}" -max_len=8192 "$corpus"
