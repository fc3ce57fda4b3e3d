#!/usr/bin/env bash
# Builds the program alone with AddressSanitizer and UBSan in a build directory of its own and
# runs it end to end on an X server of its own: start, a few seconds of frames through the city,
# Escape; it must end with exit 0 and no report.
#   run_sanitized.sh BUILD_DIR [COMPILER_LAUNCHER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$1"
launcher=()
[ -z "${2:-}" ] || launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$2" -DCMAKE_C_COMPILER_LAUNCHER="$2")

"$root/scripts/configure" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DQUILLMERE_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target QuillmereApp >/dev/null
cc -shared -fPIC -O2 -o "$build/keep_libraries_loaded.so" "$here/keep_libraries_loaded.c"

export QUILLMERE_SANITIZED_APP="$build/src/QuillmereApp"
export QUILLMERE_KEEP_LIBRARIES_LOADED="$build/keep_libraries_loaded.so"
cd "$here"
exec "$root/scripts/with-x-server" --screen 640x360 \
  /usr/bin/python3 -m unittest -v test_sanitized_run
