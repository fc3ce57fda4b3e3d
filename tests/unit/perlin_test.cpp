/*
 * Checks fw::Perlin 2-D noise: its defaults of 4 octaves and seed 532, zero at every integer
 * lattice point, values within [-1, 1] that change smoothly across cell borders, and a field fixed
 * by the seed alone whatever the octave count. Values are compared with an independent computation
 * for three seeds, coordinates 256 apart give the same value, huge coordinates still give finite
 * values and non-finite ones give NaN. fBm adds octaves, each at twice the frequency and half the
 * amplitude of the last, and with zero octaves gives 0.
 */
#include "math/Perlin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using fw::Perlin;

// The default seed, a small one and a negative one; the loops over seeds run all three.
constexpr int32_t kSeeds[] = {Perlin::kDefaultSeed, 7, -1};

TEST(Perlin, DefaultsToFourOctavesAndSeed532) {
  const Perlin perlin;
  EXPECT_EQ(perlin.getOctaves(), 4);
  EXPECT_EQ(perlin.getSeed(), 532);
}

TEST(Perlin, IsZeroAtEveryLatticePoint) {
  for (int32_t seed : kSeeds) {
    const Perlin perlin(4, seed);
    // Steps of 7 and 11 reach lattice points in many cells on both sides of the origin, all of
    // which must give exactly 0.
    for (int x = -300; x <= 300; x += 7)
      for (int y = -300; y <= 300; y += 11) {
        ASSERT_EQ(perlin.noise(static_cast<float>(x), static_cast<float>(y)), 0.0f)
            << "seed " << seed << " at " << x << ", " << y;
      }
  }
}

// A dense sample across cells on both sides of the origin stays within [-1, 1] and uses a good
// part of that range.
TEST(Perlin, StaysWithinPlusMinusOneAndSpreadsAcrossIt) {
  for (int32_t seed : kSeeds) {
    const Perlin perlin(4, seed);
    float lowest = 0, highest = 0;
    // Steps of 0.037 and 0.041 land mostly between lattice points, where the value is not forced
    // to 0.
    for (float x = -20.0f; x < 20.0f; x += 0.037f)
      for (float y = -20.0f; y < 20.0f; y += 0.041f) {
        const float n = perlin.noise(x, y);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
      }
    EXPECT_GE(lowest, -1.0f) << "seed " << seed;
    EXPECT_LE(highest, 1.0f) << "seed " << seed;
    // Reaching past ±0.5 shows the field spreads over much of its range rather than staying near
    // 0.
    EXPECT_LT(lowest, -0.5f) << "seed " << seed;
    EXPECT_GT(highest, 0.5f) << "seed " << seed;
  }
}

// Small steps give small changes everywhere, across cell borders in particular.
TEST(Perlin, ChangesLittleOverASmallStep) {
  const Perlin perlin;
  // A step of 0.001 in either axis must change the value by less than 0.01.
  constexpr float kStep = 1e-3f, kMostChange = 1e-2f;
  for (float x = -5.0f; x < 5.0f; x += 0.13f)
    for (float y = -5.0f; y < 5.0f; y += 0.17f) {
      const float n = perlin.noise(x, y);
      ASSERT_LT(std::fabs(perlin.noise(x + kStep, y) - n), kMostChange) << x << ", " << y;
      ASSERT_LT(std::fabs(perlin.noise(x, y + kStep) - n), kMostChange) << x << ", " << y;
    }
  // Pairs of points straddling each line x = k and y = k for k from -4 to 4, where cells meet.
  for (int k = -4; k <= 4; ++k) {
    const float border = static_cast<float>(k);
    for (float along = 0.1f; along < 1.0f; along += 0.2f) {
      EXPECT_LT(
          std::fabs(perlin.noise(border - kStep, along) - perlin.noise(border + kStep, along)),
          kMostChange);
      EXPECT_LT(
          std::fabs(perlin.noise(along, border - kStep) - perlin.noise(along, border + kStep)),
          kMostChange);
    }
  }
}

TEST(Perlin, TheSeedAloneDecidesTheField) {
  // again differs from first only in octaves and other only in seed: noise must not depend on the
  // octave count, and the neighbouring seed must change more than 90% of samples.
  const Perlin first(4, 532), again(1, 532), other(4, 533);
  int differing = 0, samples = 0;
  for (float x = 0.3f; x < 30.0f; x += 0.7f)
    for (float y = 0.2f; y < 30.0f; y += 0.9f) {
      ASSERT_EQ(first.noise(x, y), again.noise(x, y));
      differing += first.noise(x, y) != other.noise(x, y) ? 1 : 0;
      ++samples;
    }
  EXPECT_GT(differing, samples * 9 / 10);
}

// Values worked out separately (in Python, from Mersenne Twister words, a top-down Fisher-Yates
// shuffle with rejection draws and the improved-noise gradient table), so the field is the same
// on every platform and standard library.
TEST(Perlin, MatchesValuesWorkedOutSeparatelyForThreeSeeds) {
  struct Case {
    int32_t seed;
    float x, y, expected;
  };
  const Case cases[] = {
      {532, 1.25f, 3.75f, -0.2321577f},   {532, -2.3f, 7.9f, -0.3511972f},
      {532, 100.1f, -42.6f, -0.1540767f}, {532, 249.5f, 17.25f, 0.0646973f},
      {7, 0.5f, 0.5f, -0.375f},           {7, 1.25f, 3.75f, -0.1081209f},
      {7, 249.5f, 17.25f, 0.25f},         {-1, 0.5f, 0.5f, -0.125f},
      {-1, -2.3f, 7.9f, -0.3191396f},     {-1, 100.1f, -42.6f, 0.5264856f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Perlin(4, c.seed).noise(c.x, c.y), c.expected, 1e-5f)
        << "seed " << c.seed << " at " << c.x << ", " << c.y;
  }
}

TEST(Perlin, FarCoordinatesWrapAndNonFiniteOnesGiveNaN) {
  const Perlin perlin;
  // Shifting both coordinates by 256 must give the same value within 1e-4.
  EXPECT_NEAR(perlin.noise(256 + 1.25f, -256 + 3.75f), perlin.noise(1.25f, 3.75f), 1e-4f);
  // Coordinates up to the largest float must still give finite values within [-1, 1].
  for (float far : {3e9f, -3e9f, 1e30f, std::numeric_limits<float>::max()}) {
    const float n = perlin.noise(far, 0.5f);
    EXPECT_TRUE(std::isfinite(n)) << far;
    EXPECT_LE(std::fabs(n), 1.0f) << far;
  }
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // NaN or infinity in either coordinate must give NaN rather than a value.
  EXPECT_TRUE(std::isnan(perlin.noise(std::nanf(""), 0.5f)));
  EXPECT_TRUE(std::isnan(perlin.noise(0.5f, kInf)));
  EXPECT_TRUE(std::isnan(perlin.noise(-kInf, 0.5f)));
}

TEST(Perlin, FractalSumAddsOctavesAtDoubleFrequencyAndHalfAmplitude) {
  const float x = 1.3f, y = -4.7f;
  // n1, n2 and n4 are single-octave noise at 1×, 2× and 4× the coordinates; one octave is n1,
  // three must be n1 + n2 / 2 + n4 / 4, and zero octaves give 0.
  const Perlin one(1), three(3), none(0);
  const float n1 = one.noise(x, y), n2 = one.noise(2 * x, 2 * y), n4 = one.noise(4 * x, 4 * y);
  EXPECT_EQ(one.fBm(x, y), n1);
  EXPECT_NEAR(three.fBm(x, y), n1 + 0.5f * n2 + 0.25f * n4, 1e-6f);
  EXPECT_EQ(none.fBm(x, y), 0.0f);
}

}  // namespace
