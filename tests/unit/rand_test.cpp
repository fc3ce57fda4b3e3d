// The shared random source: where its sequence starts, one draw per value, the bounds of the
// scaled floats and the unit vectors.
#include "math/Rand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

using fw::Rand;
using fw::Vec2f;

// A draw of the 32-bit generator as a fraction of 2^32; a float made from one draw lies within
// float rounding of it.
double fraction(uint32_t draw) {
  return draw / 4294967296.0;
}

constexpr double kFloatRounding = 1.0 / (1 << 24);

// A seed whose first draw is 0xffffffef, which rounds to 1 when made a float naively.
constexpr uint32_t kSeedOfTopDraw = 14784396;

// Run in a fresh copy of this program, where nothing has drawn yet.
void checkFirstDrawsInFreshProcess() {
  std::mt19937 reference(310);
  for (int i = 0; i < 16; ++i) {
    const double expected = fraction(reference());
    const float drawn = Rand::randFloat();
    if (std::abs(drawn - expected) > kFloatRounding) {
      std::fprintf(stderr, "draw %d: %.9g, expected %.9g\n", i + 1, drawn, expected);
      std::exit(1);
    }
  }
  std::exit(0);
}

TEST(Rand, StartsFromSeed310WhenTheProgramStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(checkFirstDrawsInFreshProcess(), testing::ExitedWithCode(0), "");
}

TEST(Rand, EachFloatIsOneDrawOfTheGenerator) {
  Rand::randSeed(310);
  std::mt19937 reference(310);
  for (int i = 0; i < 2000; ++i) {
    const double expected = fraction(reference());
    ASSERT_NEAR(Rand::randFloat(), expected, kFloatRounding) << "draw " << i + 1;
  }
}

TEST(Rand, TheTopDrawStaysBelowOne) {
  ASSERT_EQ(std::mt19937(kSeedOfTopDraw)(), 0xffffffefu);
  Rand::randSeed(kSeedOfTopDraw);
  const float top = Rand::randFloat();
  EXPECT_LT(top, 1.0f);
  EXPECT_GT(top, 1.0f - 2 * kFloatRounding);
}

struct BoundCase {
  const char* name;
  float bound;
};

TEST(Rand, ScaledFloatsStayBelowTheirBound) {
  const BoundCase cases[] = {
      {"speed", 5.0f},
      {"angle", 6.2831855f},
      {"1920-pixel width", 1920.0f},
      {"801-pixel width", 801.0f},
      {"1080-pixel height", 1080.0f},
      {"smallest float", std::numeric_limits<float>::denorm_min()},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rand::randSeed(kSeedOfTopDraw);
    const float top = Rand::randFloat(c.bound);
    EXPECT_LT(top, c.bound);
    EXPECT_GE(top, 0.0f);
    for (int i = 0; i < 2000; ++i) {
      const float r = Rand::randFloat(c.bound);
      ASSERT_GE(r, 0.0f);
      ASSERT_LT(r, c.bound);
    }
  }
}

TEST(Rand, ZeroBoundGivesZeroAndStillDraws) {
  Rand::randSeed(310);
  std::mt19937 reference(310);
  reference();
  EXPECT_EQ(Rand::randFloat(0.0f), 0.0f);
  EXPECT_NEAR(Rand::randFloat(), fraction(reference()), kFloatRounding);
}

TEST(Rand, Vec2fIsTheUnitVectorOfOneAngleDraw) {
  Rand::randSeed(57);
  std::mt19937 reference(57);
  for (int i = 0; i < 500; ++i) {
    const Vec2f v = Rand::randVec2f();
    const double angle = fraction(reference()) * 6.2831855;
    ASSERT_NEAR(v.x, std::cos(angle), 1e-6) << "draw " << i + 1;
    ASSERT_NEAR(v.y, std::sin(angle), 1e-6) << "draw " << i + 1;
  }
}

}  // namespace
