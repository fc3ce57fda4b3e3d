/*
 * Reads arbitrary bytes as a digit map, trapping on a negative cell position, a digit outside 0–9,
 * or more cells than input bytes.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DigitMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view map(reinterpret_cast<const char*>(data), size);
  long long cells = 0;
  readDigitMap(map, [&](int i, int j, int d) {
    if (i < 0 || j < 0 || d < 0 || d > 9) __builtin_trap();
    ++cells;
  });
  if (static_cast<size_t>(cells) > size) __builtin_trap();
  return 0;
}
