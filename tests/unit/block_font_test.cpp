/*
 * Tests the 5 by 5 block font: blockGlyphRow maps a char to a row of gBlockGlyphs, or to
 * kNoBlockGlyph, and isBlockGlyphCellFilled reads a cell of that row. Each glyph is compared with
 * a hand-drawn picture, cell counts and the zero-or-one values of the table are bounded, and every
 * byte's row is checked against a table of runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "BlockFont.h"

namespace {

// A glyph as drawn by hand: five lines top to bottom, '#' for a filled cell.
struct GlyphPicture {
  char character;
  std::array<const char*, 5> lines;
};

void PrintTo(const GlyphPicture& p, std::ostream* os) {
  *os << "code " << static_cast<int>(p.character);
}

class BlockGlyphPicture : public ::testing::TestWithParam<GlyphPicture> {};

TEST_P(BlockGlyphPicture, FillsExactlyTheCellsOfItsPicture) {
  const GlyphPicture& picture = GetParam();
  const int row = blockGlyphRow(picture.character);
  // A glyph with no row fails at once, since the cell lookups below need a valid row.
  ASSERT_NE(row, kNoBlockGlyph);
  for (int line = 0; line < 5; ++line)
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(isBlockGlyphCellFilled(row, 5 * line + column), picture.lines[line][column] == '#')
          << "line " << line << ", column " << column;
}

// All 41 glyphs, written out by hand as the font is designed, not taken from the code.
INSTANTIATE_TEST_SUITE_P(
    Table, BlockGlyphPicture,
    ::testing::Values(GlyphPicture{'a', {"..#..", ".#.#.", "#####", "#...#", "#...#"}},
                      GlyphPicture{'b', {"####.", "#...#", "####.", "#...#", "####."}},
                      GlyphPicture{'c', {".####", "#....", "#....", "#....", ".####"}},
                      GlyphPicture{'d', {"####.", "#...#", "#...#", "#...#", "####."}},
                      GlyphPicture{'e', {"#####", "#....", "###..", "#....", "#####"}},
                      GlyphPicture{'f', {"#####", "#....", "###..", "#....", "#...."}},
                      GlyphPicture{'g', {".###.", "#....", "#.###", "#...#", ".###."}},
                      GlyphPicture{'h', {"#...#", "#...#", "#####", "#...#", "#...#"}},
                      GlyphPicture{'i', {".###.", "..#..", "..#..", "..#..", ".###."}},
                      GlyphPicture{'j', {"#####", "....#", "....#", "#...#", ".###."}},
                      GlyphPicture{'k', {"#...#", "#..#.", "###..", "#..#.", "#...#"}},
                      GlyphPicture{'l', {"#....", "#....", "#....", "#....", "#####"}},
                      GlyphPicture{'m', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
                      GlyphPicture{'n', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
                      GlyphPicture{'o', {".###.", "#...#", "#...#", "#...#", ".###."}},
                      GlyphPicture{'p', {"####.", "#...#", "####.", "#....", "#...."}},
                      GlyphPicture{'q', {".###.", "#...#", "#...#", "#.###", ".####"}},
                      GlyphPicture{'r', {"####.", "#...#", "####.", "#..#.", "#...#"}},
                      GlyphPicture{'s', {".####", "#....", ".###.", "....#", "####."}},
                      GlyphPicture{'t', {"#####", "..#..", "..#..", "..#..", "..#.."}},
                      GlyphPicture{'u', {"#...#", "#...#", "#...#", "#...#", ".###."}},
                      GlyphPicture{'v', {"#...#", "#...#", "#...#", ".#.#.", "..#.."}},
                      GlyphPicture{'w', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}},
                      GlyphPicture{'x', {"#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
                      GlyphPicture{'y', {"#...#", ".#.#.", "..#..", "..#..", "..#.."}},
                      GlyphPicture{'z', {"#####", "...#.", "..#..", ".#...", "#####"}},
                      GlyphPicture{'0', {".###.", "#..##", "#.#.#", "##..#", ".###."}},
                      GlyphPicture{'1', {"..#..", ".##..", "..#..", "..#..", ".###."}},
                      GlyphPicture{'2', {".###.", "#..#.", "..#..", ".#...", "#####"}},
                      GlyphPicture{'3', {".###.", "#..#.", "..##.", "#...#", ".###."}},
                      GlyphPicture{'4', {"..##.", ".#.#.", "#####", "...#.", "...#."}},
                      GlyphPicture{'5', {"#####", "#....", "####.", "....#", "####."}},
                      GlyphPicture{'6', {".###.", "#....", "####.", "#...#", ".###."}},
                      GlyphPicture{'7', {"#####", "....#", "...#.", "..#..", "..#.."}},
                      GlyphPicture{'8', {".###.", "#...#", ".###.", "#...#", ".###."}},
                      GlyphPicture{'9', {".###.", "#...#", ".####", "....#", ".###."}},
                      GlyphPicture{' ', {".....", ".....", ".....", ".....", "....."}},
                      GlyphPicture{'.', {".....", ".....", ".....", ".##..", ".##.."}},
                      GlyphPicture{',', {".....", ".....", ".....", "..#..", ".#..."}},
                      GlyphPicture{'!', {"..#..", "..#..", "..#..", ".....", "..#.."}},
                      GlyphPicture{'-', {".....", ".....", ".###.", ".....", "....."}}),
    [](const ::testing::TestParamInfo<GlyphPicture>& info) {
      const char c = info.param.character;
      // Test names may hold only letters, digits and underscores, so marks go by their code, as
      // code_32 for the space.
      if (c >= 'a' && c <= 'z') return std::string("letter_") + c;
      if (c >= '0' && c <= '9') return std::string("digit_") + c;
      return "code_" + std::to_string(static_cast<int>(c));
    });

int filledCells(int row) {
  int n = 0;
  // For 'b' the five lines hold 4, 2, 4, 2 and 4 filled cells, giving 16; ',' has 2.
  for (int j = 0; j < kBlockGlyphCells; ++j) n += isBlockGlyphCellFilled(row, j) ? 1 : 0;
  return n;
}

TEST(BlockFont, GlyphsHoldFromTwoToSixteenCellsAndTheSpaceNone) {
  EXPECT_EQ(filledCells(blockGlyphRow(',')), 2);
  EXPECT_EQ(filledCells(blockGlyphRow('b')), 16);
  EXPECT_EQ(filledCells(blockGlyphRow(' ')), 0);
  for (int row = 0; row < kBlockGlyphCount; ++row) {
    // The space is skipped, being the one glyph with no filled cells.
    if (row == blockGlyphRow(' ')) continue;
    EXPECT_GE(filledCells(row), 2) << "row " << row;
    EXPECT_LE(filledCells(row), 16) << "row " << row;
  }
}

TEST(BlockFont, EveryCellIsZeroOrOne) {
  for (int row = 0; row < kBlockGlyphCount; ++row)
    for (int j = 0; j < kBlockGlyphCells; ++j)
      EXPECT_TRUE(gBlockGlyphs[row][j] == 0 || gBlockGlyphs[row][j] == 1) << row << ", " << j;
}

// The rows each byte looks up to: runs of consecutive codes with the row of their first code.
struct Run {
  // Codes first to last, inclusive, map to firstRow and the rows after it in order.
  int first, last, firstRow;
};
constexpr Run kRuns[] = {
    {'a', 'z', 0},
    {'0', '9', 26},
    {' ', ' ', 36},
    {'.', '.', 37},
    {',', ',', 38},
    {'!', '!', 39},
    {'-', '-', 40},
    // Neighbours of the digits that take the digits' offset.
    {':', '>', 36},
    {'/', '/', 25},
    {34, 43, 12},
    {22, 31, 0},
};

int expectedRow(int code) {
  for (const Run& run : kRuns)
    if (code >= run.first && code <= run.last) return run.firstRow + code - run.first;
  // Codes in no run, such as 0 or anything from 123 up, must have no glyph.
  return kNoBlockGlyph;
}

TEST(BlockFont, EveryByteLooksUpItsRowOrNothing) {
  int drawn = 0;
  for (int code = 0; code < 256; ++code) {
    // Codes above 127 become negative chars where char is signed, and must still find no row.
    const int row = blockGlyphRow(static_cast<char>(code));
    EXPECT_EQ(row, expectedRow(code)) << "code " << code;
    drawn += row != kNoBlockGlyph ? 1 : 0;
  }
  // 26 letters, 10 digits, 5 marks, ':' to '>', '/', codes 34 to 43 and 22 to 31.
  EXPECT_EQ(drawn, 26 + 10 + 5 + 5 + 1 + 10 + 10);
}

}  // namespace
