/*
 * Tests makeTerrainGrid, which turns a Perlin field and row and column counts into rows of
 * TerrainVertice, checking spacing, heights, grey colours and the counts zero and below. The
 * fixture builds one 500 by 500 grid per suite and its three tests only read it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Terrain.h"

namespace {

using Grid = std::vector<std::vector<QuillmereApp::TerrainVertice>>;

class TerrainGrid : public ::testing::Test {
 protected:
  // The height test compares against fw::Perlin(1, 532), so it expects the first argument not to
  // change noise() values for this seed.
  static void SetUpTestSuite() { grid = new Grid(makeTerrainGrid(fw::Perlin(4, 532), 500, 500)); }
  static void TearDownTestSuite() {
    delete grid;
    grid = nullptr;
  }
  static inline const Grid* grid = nullptr;
};

TEST_F(TerrainGrid, HoldsFiveHundredRowsOfFiveHundredFiftyUnitsApart) {
  ASSERT_EQ(grid->size(), 500u);
  for (size_t i = 0; i < grid->size(); ++i) {
    ASSERT_EQ((*grid)[i].size(), 500u) << "row " << i;
    for (size_t j = 0; j < (*grid)[i].size(); ++j) {
      const fw::Vec3f& p = (*grid)[i][j].mPosition;
      // Exact float equality is expected: x is the row index times 50 and z the column index times
      // 50.
      ASSERT_EQ(p.x, 50.0f * i) << i << ", " << j;
      ASSERT_EQ(p.z, 50.0f * j) << i << ", " << j;
    }
  }
  EXPECT_EQ((*grid)[0][0].mPosition, fw::Vec3f(0, 0, 0));
  // 499 * 50 = 24950 on both axes.
  EXPECT_EQ((*grid)[499][499].mPosition.x, 24950.0f);
  EXPECT_EQ((*grid)[499][499].mPosition.z, 24950.0f);
}

// The field is sampled at a hundredth of the position: x scaled in float, z scaled in double
// and narrowed.
TEST_F(TerrainGrid, HeightsAreAHundredTimesTheNoiseAtAHundredthOfThePosition) {
  const fw::Perlin perlin(1, 532);
  int flat = 0;
  for (int i = 0; i < 500; ++i)
    for (int j = 0; j < 500; ++j) {
      const float x = 50.0f * i, z = 50.0f * j;
      // For z = 150, 150 * 0.01 in double narrows to 1.5f; the float and double products can
      // differ in the last bit, so each is reproduced exactly.
      const float u = x * 0.01f, v = static_cast<float>(z * 0.01);
      const float height = (*grid)[i][j].mPosition.y;
      ASSERT_EQ(height, 100.0f * perlin.noise(u, v)) << i << ", " << j;
      ASSERT_LE(std::fabs(height), 100.0f);
      // Whole coordinates fall on even rows and columns, since 100 * 0.01 = 1; the count shows the
      // lattice check actually ran.
      if (u == std::floor(u) && v == std::floor(v)) {
        ASSERT_EQ(height, 0.0f) << "lattice point " << i << ", " << j;
        ++flat;
      }
    }
  EXPECT_GT(flat, 1000);
}

TEST_F(TerrainGrid, GreysFollowTheHeightsUnclamped) {
  for (const auto& row : *grid)
    for (const QuillmereApp::TerrainVertice& v : row) {
      // Height -100 gives grey 0, 0 gives 0.5 and 100 gives 1.
      const float expected = (v.mPosition.y + 100) / 200;
      ASSERT_EQ(v.mColor.r, expected);
      ASSERT_EQ(v.mColor.g, expected);
      ASSERT_EQ(v.mColor.b, expected);
    }
  EXPECT_EQ((*grid)[0][0].mColor.r, 0.5f);
}

// A row count of zero or below gives no rows; three rows with a negative column count give three
// empty rows.
TEST(TerrainGridCounts, NoneOrNegativeGiveNoVertices) {
  const fw::Perlin perlin;
  EXPECT_TRUE(makeTerrainGrid(perlin, 0, 5).empty());
  EXPECT_TRUE(makeTerrainGrid(perlin, -3, 5).empty());
  const Grid emptyRows = makeTerrainGrid(perlin, 3, -2);
  ASSERT_EQ(emptyRows.size(), 3u);
  for (const auto& row : emptyRows) EXPECT_TRUE(row.empty());
}

TEST(TerrainVertice, StartsAtTheOriginInBlack) {
  const QuillmereApp::TerrainVertice v;
  EXPECT_EQ(v.mPosition, fw::Vec3f(0, 0, 0));
  EXPECT_EQ(v.mColor.r, 0.0f);
  EXPECT_EQ(v.mColor.g, 0.0f);
  EXPECT_EQ(v.mColor.b, 0.0f);
}

}  // namespace
