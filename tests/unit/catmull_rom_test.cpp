/*
 * Checks the Catmull-Rom point function and the lookup that turns a path's local time into four
 * control-point indices and a blend. The point tests compare results against fixed points, against
 * straight, evenly spaced lines and against the cubic written out by hand. The index test runs a
 * table over a four-point path.
 */
#include <gtest/gtest.h>

#include "CameraWindows.h"
#include "CatmullRom.h"

namespace {

using fw::Vec3f;

// Compares each axis on its own, so a failure names the coordinate that is off.
void expectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Vec3f kP0(-3, 7, 1), kP1(2, -1, 5), kP2(9, 4, -6), kP3(1, 1, 1);

TEST(CatmullRomPoint, PassesThroughItsInnerPointsAtTheEnds) {
  expectNear(catmullRomPoint(kP0, kP1, kP2, kP3, 0), kP1);
  expectNear(catmullRomPoint(kP0, kP1, kP2, kP3, 1), kP2);
}

TEST(CatmullRomPoint, StandsStillOnFourEqualPoints) {
  const Vec3f p(5, -2, 8);
  for (float t : {0.0f, 0.3f, 0.5f, 0.9f}) expectNear(catmullRomPoint(p, p, p, p, t), p);
}

// With points one step apart the curve becomes a straight line: at t the point is origin + (1 + t)
// step, so t = 0 gives the second point and t = 1 the third.
TEST(CatmullRomPoint, MovesAtConstantSpeedAlongEvenlySpacedPoints) {
  const Vec3f step(2, -1, 3), origin(1, 1, 1);
  for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    expectNear(
        catmullRomPoint(origin, origin + step, origin + 2.0f * step, origin + 3.0f * step, t),
        origin + (1 + t) * step);
  }
}

TEST(CatmullRomPoint, MatchesTheCubicAtAnInnerParameter) {
  // Worked by hand: 0.5 * (2 p1 + (p2 - p0) t + (2p0 - 5p1 + 4p2 - p3) t^2 + (3p1 - 3p2 + p3 - p0)
  // t^3)
  const float t = 0.5f;
  const Vec3f expected =
      0.5f * (2.0f * kP1 + (kP2 - kP0) * t + (2.0f * kP0 - 5.0f * kP1 + 4.0f * kP2 - kP3) * t * t +
              (3.0f * kP1 - 3.0f * kP2 + kP3 - kP0) * t * t * t);
  expectNear(catmullRomPoint(kP0, kP1, kP2, kP3, t), expected);
}

struct IndexCase {
  float localTime;
  int i0, i1, i2, i3;
  float f;
};

// Names each case by its local time; the expected values are in the test's own table.
void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << "localTime=" << c.localTime;
}

class PathIndices : public ::testing::TestWithParam<IndexCase> {};

// The table expects segment floor(localTime / 2) clamped to 0..3, its four indices running from
// one before to two after it, each clamped, and f as the floor-based fraction of localTime / 2. So
// 5.0 gives 2.5, indices 1 2 3 3 and f 0.5, and -0.5 gives -0.25, segment 0 and f 0.75.
TEST_P(PathIndices, ClampToThePathWhileTheBlendKeepsCycling) {
  const IndexCase c = GetParam();
  // The leading :: picks the type returned by pathIndicesAt, not this fixture of the same name.
  const ::PathIndices p = pathIndicesAt(c.localTime, 4);
  EXPECT_EQ(p.i0, c.i0);
  EXPECT_EQ(p.i1, c.i1);
  EXPECT_EQ(p.i2, c.i2);
  EXPECT_EQ(p.i3, c.i3);
  EXPECT_NEAR(p.f, c.f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    FourPoints, PathIndices,
    ::testing::Values(IndexCase{0.0f, 0, 0, 1, 2, 0.0f}, IndexCase{1.0f, 0, 0, 1, 2, 0.5f},
                      IndexCase{2.5f, 0, 1, 2, 3, 0.25f}, IndexCase{5.0f, 1, 2, 3, 3, 0.5f},
                      IndexCase{6.0f, 2, 3, 3, 3, 0.0f}, IndexCase{9.0f, 2, 3, 3, 3, 0.5f},
                      IndexCase{-0.5f, 0, 0, 1, 2, 0.75f}, IndexCase{-1.9f, 0, 0, 1, 2, 0.05f}));

}  // namespace
