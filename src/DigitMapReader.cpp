/*
 * Reads the leading signed decimal count of a digit-map field: " -12;" gives -12 and "x" gives 0.
 */
#include "DigitMapReader.h"

#include <cctype>
#include <limits>

long long parseDigitMapCount(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  long long value = 0;
  // Saturate rather than overflow: no map is longer than this anyway.
  constexpr long long kLimit = std::numeric_limits<int>::max();
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    // Clamping at every step keeps value at most INT_MAX, so the next multiply by 10 cannot
    // overflow.
    if (value > kLimit) value = kLimit;
  }
  return negative ? -value : value;
}
