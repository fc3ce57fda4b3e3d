// Where the block font's cubes land, in which colour, and what a glyph leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GlContext.h"
#include "QuillmereApp.h"
#include "cube_feedback.h"

namespace {

using fw::Vec3f;
using fw::Vec4f;

// The glyphs the cases draw, as pictures: five lines top to bottom.
using Picture = std::array<const char*, 5>;
constexpr Picture kA = {"..#..", ".#.#.", "#####", "#...#", "#...#"};
constexpr Picture kB = {"####.", "#...#", "####.", "#...#", "####."};

// The cell positions (column, row) of a picture's filled cells, in drawing order, mapped by
// `place` to the cell units a cube should stand at.
std::vector<Vec3f> expectedCentres(const Picture& picture,
                                   const std::function<fw::Vec2f(int row, int column)>& place) {
  std::vector<Vec3f> centres;
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column)
      if (picture[row][column] == '#') {
        const fw::Vec2f cell = place(row, column);
        centres.push_back(Vec3f(cell.x * 30 - 1000, -cell.y * 30, 0));
      }
  return centres;
}

// Feedback coordinates come back a fraction of a unit off; cells are 30 units.
constexpr double kTolerance = 0.5;

class BlockGlyph : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(64, 64); }
  static void TearDownTestSuite() { delete context; }
  static inline GlContext* context = nullptr;

  void SetUp() override { glColor4f(1, 1, 1, 1); }

  static void expectCubesAt(const std::vector<Box>& boxes, const std::vector<Vec3f>& centres) {
    ASSERT_EQ(boxes.size(), centres.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_NEAR(boxes[i].centre().x, centres[i].x, kTolerance) << "cube " << i;
      EXPECT_NEAR(boxes[i].centre().y, centres[i].y, kTolerance) << "cube " << i;
      EXPECT_NEAR(boxes[i].centre().z, 0, kTolerance) << "cube " << i;
      EXPECT_NEAR(boxes[i].size().x, 30, kTolerance) << "cube " << i;
      EXPECT_NEAR(boxes[i].size().y, 30, kTolerance) << "cube " << i;
      EXPECT_NEAR(boxes[i].size().z, 30, kTolerance) << "cube " << i;
    }
  }

  QuillmereApp app;
};

TEST_F(BlockGlyph, AnAAtTheOriginStandsOnTheCellGrid) {
  const std::vector<Box> boxes =
      boxesDrawnBy([&] { app.drawBlockGlyph(0, 0, 'a', 0, 0, Vec4f(1, 1, 1, 1)); });
  expectCubesAt(boxes,
                expectedCentres(kA, [](int row, int column) { return fw::Vec2f(column, row); }));
  ASSERT_EQ(boxes.size(), 12u);
  EXPECT_NEAR(boxes[0].centre().x, -940, kTolerance);
  EXPECT_NEAR(boxes[0].centre().y, 0, kTolerance);
  // The crossbar: the third line, all five columns.
  for (int column = 0; column < 5; ++column) {
    EXPECT_NEAR(boxes[3 + column].centre().x, -1000 + 30 * column, kTolerance);
    EXPECT_NEAR(boxes[3 + column].centre().y, -60, kTolerance);
  }
}

struct StretchCase {
  const char* name;
  float x, y;
  double d, e;
  // Where cell (row, column) should stand, in cell units.
  std::function<fw::Vec2f(float x, float y, int row, int column)> place;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockGlyphStretch : public BlockGlyph, public testing::WithParamInterface<StretchCase> {};

TEST_P(BlockGlyphStretch, PlacesEveryCellOfAB) {
  const StretchCase& c = GetParam();
  expectCubesAt(
      boxesDrawnBy([&] { app.drawBlockGlyph(c.x, c.y, 'b', c.d, c.e, Vec4f(1)); }),
      expectedCentres(kB, [&](int row, int column) { return c.place(c.x, c.y, row, column); }));
}

fw::Vec2f plain(float x, float y, int row, int column) {
  return fw::Vec2f(x + column, y + row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockGlyphStretch,
    testing::Values(
        StretchCase{"Plain", 3.5f, -2.25f, 0, 0, plain},
        StretchCase{"ZeroEIgnoresD", 3.5f, -2.25f, 7.5, 0, plain},
        // Rows one cell apart, each column 0.2 cells below the one to its left, raised so
        // that column 0 stands 1.8 cells and column 4 one cell above the plain place.
        StretchCase{"OneCellStretch", 2, 3, 0.5, 1.5,
                    [](float x, float y, int row, int column) {
                      return fw::Vec2f(x + column, y + row - 1.8f + 0.2f * column);
                    }},
        StretchCase{"EqualDAndECollapseOntoOneRow", 2, 3, 0.7, 0.7,
                    [](float x, float y, int, int column) { return fw::Vec2f(x + column, y - 2); }},
        StretchCase{"NegativeStretchMirrors", -4, 1, 1.25, 0.25,
                    [](float x, float y, int row, int column) {
                      return fw::Vec2f(x + column, y - row - 0.2f * (column + 1) - 2);
                    }},
        StretchCase{"HalfCellRowsAndAFractionalPlace", 10.25f, -7.5f, -0.125, 0.375,
                    [](float x, float y, int row, int column) {
                      return fw::Vec2f(x + column, y + 0.5f * row + 0.1f * (column + 1) - 2);
                    }}),
    [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

struct SnapCase {
  const char* name;
  float x, y;
  double d, e;
  std::function<fw::Vec2f(int row, int column)> place;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockGlyphSnapped : public BlockGlyph, public testing::WithParamInterface<SnapCase> {};

TEST_P(BlockGlyphSnapped, PutsEveryCellOnAWholeCell) {
  const SnapCase& c = GetParam();
  expectCubesAt(boxesDrawnBy([&] { app.drawBlockGlyphSnapped(c.x, c.y, 'b', c.d, c.e, Vec4f(1)); }),
                expectedCentres(kB, c.place));
}

// Whole cells by column and by row, for the cases without a stretch.
std::function<fw::Vec2f(int, int)> grid(std::array<int, 5> columns, std::array<int, 5> rows) {
  return [=](int row, int column) { return fw::Vec2f(columns[column], rows[row]); };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockGlyphSnapped,
    testing::Values(
        // Toward zero: from -1 to 1 (exclusive) everything lands on cell 0, so the left
        // columns of glyphs at -0.5 and 0.5 share cell 0.
        SnapCase{"JustLeftOfZero", -0.5f, -0.75f, 0, 0, grid({0, 0, 1, 2, 3}, {0, 0, 1, 2, 3})},
        SnapCase{"JustRightOfZero", 0.5f, 0.75f, 0, 0, grid({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4})},
        SnapCase{"OneAndAHalf", 1.5f, 0, 0, 0, grid({1, 2, 3, 4, 5}, {0, 1, 2, 3, 4})},
        SnapCase{"FurtherLeftAndUp", -3.5f, -2.5f, 0, 0,
                 grid({-3, -2, -1, 0, 0}, {-2, -1, 0, 0, 1})},
        // Cell j's offset (e - d) / 5 * (j + 1) = 0.6 (j + 1) is cut to whole cells first,
        // then the place with the 2 cells of lift.
        SnapCase{"StretchedOffsetsCutToWholeCells", 2.25f, 0.5f, 0, 3,
                 [](int row, int column) {
                   constexpr int kOffsets[25] = {0, 1, 1, 2,  3,  3,  4,  4,  5,  6,  6,  7, 7,
                                                 8, 9, 9, 10, 10, 11, 12, 12, 13, 13, 14, 15};
                   // n + 0.5 - 2 toward zero: -1 for n = 0, 0 for n = 1, n - 2 from then on.
                   const int n = kOffsets[5 * row + column];
                   return fw::Vec2f(2 + column, n == 0 ? -1 : std::max(n - 2, 0));
                 }}),
    [](const testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

Vec4f currentColour() {
  Vec4f colour;
  glGetFloatv(GL_CURRENT_COLOR, &colour.x);
  return colour;
}

TEST_F(BlockGlyph, EveryCubeTakesTheColourAndTheGlyphLeavesOpaqueWhite) {
  const Vec4f colour(0.25f, 0.5f, 0.75f, 0.5f);
  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  const std::vector<Box> boxes =
      boxesDrawnBy([&] { app.drawBlockGlyph(1, 2, ',', 0.3, 1.1, colour); });
  ASSERT_EQ(boxes.size(), 2u);
  for (const Box& b : boxes) EXPECT_EQ(b.colour, colour);
  EXPECT_EQ(currentColour(), Vec4f(1, 1, 1, 1));

  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  ASSERT_EQ(boxesDrawnBy([&] { app.drawBlockGlyphSnapped(1, 2, '!', 0, 0, colour); }).size(), 4u);
  EXPECT_EQ(currentColour(), Vec4f(1, 1, 1, 1));
}

TEST_F(BlockGlyph, BlankAndUnknownCharactersDrawNothingAndKeepTheColour) {
  const Vec4f before(0.1f, 0.2f, 0.3f, 0.4f);
  for (char c : {' ', ':', 'A', 'Z', '?', '\0', '\x7f', '\x80', '\xff'}) {
    glColor4f(before.r, before.g, before.b, before.a);
    EXPECT_TRUE(boxesDrawnBy([&] {
                  app.drawBlockGlyph(0, 0, c, 0, 0, Vec4f(1, 0, 0, 1));
                  app.drawBlockGlyphSnapped(0, 0, c, 1, 2, Vec4f(1, 0, 0, 1));
                }).empty())
        << static_cast<int>(c);
    EXPECT_EQ(currentColour(), before) << static_cast<int>(c);
  }
}

TEST_F(BlockGlyph, LeavesTheMatricesAndSwitchesAsItFindsThem) {
  GLint depthBefore = 0, depthAfter = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  glEnable(GL_DEPTH_TEST);
  app.drawBlockGlyph(0, 0, 'm', 0.5, 1, Vec4f(1));
  app.drawBlockGlyphSnapped(0, 0, 'm', 0.5, 1, Vec4f(1));
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depthBefore);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glDisable(GL_DEPTH_TEST);
}

}  // namespace
