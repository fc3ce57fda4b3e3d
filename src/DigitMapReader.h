#pragma once

#include <string_view>

// Walks a digit map "rows;columns;cells..." and calls visit(row, column, height) for every
// cell in row-major order. Malformed text never reads past its end: counts that are not
// numbers count as 0, negative counts as no cells, a cell that is not a digit is empty (0),
// and cells missing at the end of the text are not visited. Returns the cells visited.
template <typename Visit>
int readDigitMap(std::string_view map, Visit&& visit);

// Signed base-10 count at the start of text (leading blanks and a sign allowed); 0 when none.
long long parseDigitMapCount(std::string_view text);

template <typename Visit>
int readDigitMap(std::string_view map, Visit&& visit) {
  const size_t p1 = map.find(';');
  if (p1 == std::string_view::npos) return 0;
  const size_t p2 = map.find(';', p1 + 1);
  if (p2 == std::string_view::npos) return 0;
  const long long rows = parseDigitMapCount(map.substr(0, p1));
  const long long cols = parseDigitMapCount(map.substr(p1 + 1, p2 - p1 - 1));
  // With no cells in a row there is nothing to visit, however many rows are claimed.
  if (rows <= 0 || cols <= 0) return 0;
  size_t pos = p2;
  int visited = 0;
  for (long long i = 0; i < rows; ++i) {
    for (long long j = 0; j < cols; ++j) {
      if (++pos >= map.size()) return visited;
      const char c = map[pos];
      const int d = (c >= '0' && c <= '9') ? c - '0' : 0;
      visit(static_cast<int>(i), static_cast<int>(j), d);
      ++visited;
    }
  }
  return visited;
}
