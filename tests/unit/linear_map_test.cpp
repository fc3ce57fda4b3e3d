/*
 * Checks fw::lmap, which maps a value linearly from one range to another without clamping, for
 * float and double and with reversed ranges. An input range of zero width gives outMin.
 */
#include <gtest/gtest.h>

#include "math/LinearMap.h"

namespace {

TEST(LinearMap, MapsAlongTheLineWithoutClamping) {
  struct Case {
    float value, inMin, inMax, outMin, outMax, expected;
  };
  // For example 3 in 1..5 is halfway, (3 - 1) / (5 - 1) = 0.5, so it maps to 20 + 0.5 × 20 = 30.
  const Case cases[] = {
      {0, -100, 100, 0, 1, 0.5f},    {-100, -100, 100, 0, 1, 0},  {100, -100, 100, 0, 1, 1},
      {150, -100, 100, 0, 1, 1.25f}, {-300, -100, 100, 0, 1, -1}, {2, 0, 10, 10, 0, 8},
      {5, 10, 0, -1, 1, 0},          {3, 1, 5, 20, 40, 30},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(fw::lmap(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.expected)
        << c.value << " from " << c.inMin << ".." << c.inMax << " to " << c.outMin << ".."
        << c.outMax;
  }
}

TEST(LinearMap, AnEmptyInputRangeGivesTheLowerOutput) {
  EXPECT_EQ(fw::lmap(3.0f, 2.0f, 2.0f, 7.0f, 9.0f), 7.0f);
  EXPECT_EQ(fw::lmap(3.0, 2.0, 2.0, -1.0, 9.0), -1.0);
}

}  // namespace
