/*
 * Tests the digit map reader against the embedded map and against malformed text. A map holds a
 * row count, a column count and then one character per cell, with ';' between the parts.
 * readDigitMap passes each cell's row, column and digit to a visitor in row order and returns how
 * many cells it visited.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DigitMap.h"
#include "DigitMapReader.h"

namespace {

struct Cell {
  int row, column, height;
  bool operator==(const Cell&) const = default;
};

std::vector<Cell> cellsOf(std::string_view map) {
  std::vector<Cell> cells;
  readDigitMap(map, [&](int i, int j, int d) { cells.push_back({i, j, d}); });
  return cells;
}

TEST(EmbeddedDigitMap, HoldsSixtyFourRowsOfDigitsZeroToThree) {
  const std::string map = kDigitMap;
  // 4103 is the 6-character header "64;64;", plus 64 x 64 = 4096 cell digits, plus the closing
  // ';'.
  EXPECT_EQ(map.size(), 4103u);
  EXPECT_EQ(map.substr(0, 6), "64;64;");
  EXPECT_EQ(map.back(), ';');
  std::array<int, 10> counts{};
  int levels = 0;
  const int visited = readDigitMap(map, [&](int, int, int d) {
    ++counts[d];
    levels += d;
  });
  EXPECT_EQ(visited, 4096);
  // The four counts add up to 4096, so no cell is above 3; levels is 1027 + 2 x 293 + 3 x 114 =
  // 1955.
  EXPECT_EQ(counts[0], 2662);
  EXPECT_EQ(counts[1], 1027);
  EXPECT_EQ(counts[2], 293);
  EXPECT_EQ(counts[3], 114);
  EXPECT_EQ(levels, 1955);
}

TEST(DigitMapReader, VisitsCellsRowByRow) {
  // The first count is the rows: "2;3;" gives two rows of three cells.
  EXPECT_EQ(cellsOf("2;3;012345;"),
            (std::vector<Cell>{{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 3}, {1, 1, 4}, {1, 2, 5}}));
}

struct MalformedCase {
  const char* name;
  std::string map;
  std::vector<Cell> cells;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.map);
}

class MalformedDigitMap : public ::testing::TestWithParam<MalformedCase> {};

// The table expects reading to stop at the end of the text whatever the counts claim. It yields no
// cells when a count is missing, unreadable or negative. It accepts blanks and a '+' before a
// count, and it reports a non-digit cell as 0.
TEST_P(MalformedDigitMap, NeverReadsPastTheEnd) {
  const MalformedCase& c = GetParam();
  // A copy in a buffer of its exact size, so a read past the end is caught under ASan.
  std::vector<char> exact(c.map.begin(), c.map.end());
  EXPECT_EQ(cellsOf(std::string_view(exact.data(), exact.size())), c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDigitMap,
    ::testing::Values(MalformedCase{"Empty", "", {}}, MalformedCase{"NoSeparators", "1212", {}},
                      MalformedCase{"OneSeparator", "1;12", {}},
                      MalformedCase{"CountsNotNumbers", "x;y;123;", {}},
                      MalformedCase{"NegativeCounts", "-2;3;123456;", {}},
                      MalformedCase{"FewerCellsThanCounted", "2;2;13", {{0, 0, 1}, {0, 1, 3}}},
                      MalformedCase{
                          "HugeCounts", "99999999999;99999999999;12", {{0, 0, 1}, {0, 1, 2}}},
                      MalformedCase{"CellNotADigit", "1;3;1a2;", {{0, 0, 1}, {0, 1, 0}, {0, 2, 2}}},
                      MalformedCase{"BlanksAndSign", " +1;\t2;34;", {{0, 0, 3}, {0, 1, 4}}},
                      MalformedCase{"ClosingSeparatorIsNotACell", "1;2;5", {{0, 0, 5}}}),
    [](const auto& info) { return info.param.name; });

// Leading blanks and a minus sign are accepted; text with no digits, a lone sign included, gives
// 0.
TEST(DigitMapCount, ReadsSignedDecimalUpToTheFirstOtherCharacter) {
  EXPECT_EQ(parseDigitMapCount("64"), 64);
  EXPECT_EQ(parseDigitMapCount("  -7x"), -7);
  EXPECT_EQ(parseDigitMapCount("12ab3"), 12);
  EXPECT_EQ(parseDigitMapCount(""), 0);
  EXPECT_EQ(parseDigitMapCount("-"), 0);
}

}  // namespace
