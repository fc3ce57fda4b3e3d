#include <gtest/gtest.h>

#include <vector>

#include "AppHarness.h"

namespace {

// Expected eye and target after a run of frames, worked out from the path formulas by
// tests/unit/camera_expectations.py, independently of the application's code; so are the
// other tables below.
struct CameraCase {
  std::vector<double> frameTimes;
  fw::Vec3f eye;
  fw::Vec3f target;
};

const CameraCase kCases[] = {
    {{0.5}, {0.000f, 300.000f, 735.188f}, {0.000f, 300.000f, 0.000f}},
    {{1.0, 3.0}, {0.000f, 300.000f, 731.750f}, {0.000f, 300.000f, 0.000f}},
    {{5.9, 6.0}, {0.000f, 300.000f, 732.000f}, {0.000f, 300.000f, 0.000f}},
    {{11.9, 12.0}, {0.000f, 300.000f, 732.000f}, {0.000f, 300.000f, 0.000f}},
    {{17.9, 18.05}, {200.000f, 0.000f, -2505.941f}, {0.000f, 300.000f, -1000.000f}},
    {{18.05, 18.08}, {4.467f, 293.299f, 682.530f}, {0.000f, 300.000f, -22.336f}},
    {{23.9, 24.05}, {5009.506f, 5010.695f, -4707.130f}, {1000.000f, 1000.000f, -3000.000f}},
    {{24.05, 24.07}, {237.407f, 1118.113f, -1118.113f}, {-0.591f, -0.591f, -9924.595f}},
    {{29.9, 30.05}, {199.406f, 0.000f, -6446.343f}, {0.000f, 300.000f, -1000.000f}},
    {{35.9, 36.05}, {200.000f, 0.000f, -6400.000f}, {-2000.000f, 300.000f, -6400.000f}},
    {{41.9, 42.05}, {2200.000f, 0.000f, -6400.000f}, {2368.736f, -3.565f, -13078.427f}},
    {{53.9, 54.05}, {2200.000f, 0.000f, -9400.000f}, {3200.000f, 0.000f, -9357.222f}},
    {{46.0, 47.0}, {2200.000f, 0.000f, -6400.000f}, {-4900.000f, 150.000f, -9881.250f}},
    {{46.0, 48.0}, {2200.000f, 0.000f, -6400.000f}, {2200.000f, 0.000f, -13000.000f}},
    {{59.0, 60.6666667}, {2200.000f, 0.000f, -9400.000f}, {3200.000f, 0.000f, -9133.333f}},
    {{59.0, 62.6666667}, {2200.000f, 0.000f, -9400.000f}, {3200.000f, 0.000f, -9133.333f}},
    {{69.9, 70.05}, {0.000f, 300.000f, 732.000f}, {0.000f, 300.000f, 0.000f}},
    {{70.05, 70.5}, {650.000f, 239.062f, -1326.062f}, {771.875f, 239.062f, -1909.375f}},
    {{70.5, 71.0}, {3200.000f, 0.000f, -9400.000f}, {3800.000f, 0.000f, -9400.000f}},
    {{71.0, 77.0}, {0.000f, 300.000f, 732.000f}, {0.000f, 300.000f, 0.000f}},
    {{77.0, 80.0}, {0.000f, 300.000f, 732.000f}, {0.000f, 300.000f, 0.000f}},
};

class CameraPaths : public SharedAppTest<320, 180> {
 protected:
  // Each test plays its frames as a run from the start: a window's first frame counts from
  // the start the previous frames left, so begin with the one a new application has.
  void SetUp() override { harness->app().mSceneStart = 0; }
};

void expectNear(const fw::Vec3f& actual, const fw::Vec3f& expected, const char* what) {
  const float tolerance = 0.05f;
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraPaths, FollowTheTimeWindowsFrameByFrame) {
  for (const CameraCase& c : kCases) {
    for (double t : c.frameTimes) ASSERT_TRUE(harness->frameAt(t));
    const fw::CameraPersp& camera = harness->app().mCamHolder.getCamera();
    SCOPED_TRACE(::testing::Message() << "last frame at t = " << c.frameTimes.back());
    expectNear(camera.getEyePoint(), c.eye, "eye");
    expectNear(camera.getCenterOfInterestPoint(), c.target, "target");
  }
}

// Every window entered just above its lower bound, in one run: a frame just below it (with
// the start it leaves, the previous window's; none for the first window), one just above it,
// and one a second after the window's start with the camera it shows there.
constexpr double kNone = -1;

struct WindowEntry {
  double below, above, inside;
  float startBelow, start;
  fw::Vec3f eye, target;
};

const WindowEntry kEntries[] = {
    {kNone, 0.001, 1, 0, 0, {0.000f, 300.000f, 734.000f}, {0.000f, 300.000f, 0.000f}},
    {5.999, 6.001, 7, 0, 6, {0.000f, 300.000f, 734.000f}, {0.000f, 300.000f, 0.000f}},
    {11.999, 12.001, 13, 6, 12, {100.000f, 150.000f, 1084.750f}, {0.000f, 300.000f, -500.000f}},
    {17.999, 18.001, 19, 12, 18, {100.000f, 150.000f, -352.750f}, {0.000f, 300.000f, -500.000f}},
    {23.999,
     24.001,
     25,
     18,
     24,
     {1075.000f, 1475.000f, -1475.000f},
     {-62.500f, -62.500f, -8187.500f}},
    {29.999, 30.001, 31, 24, 30, {250.000f, 0.000f, -2500.000f}, {-50.000f, 300.000f, -1000.000f}},
    {35.999,
     36.001,
     37,
     30,
     36,
     {200.000f, 0.000f, -6400.000f},
     {-1000.000f, 300.000f, -2068.750f}},
    {41.999,
     42.001,
     43,
     36,
     42,
     {1200.000f, 0.000f, -6400.000f},
     {-7000.000f, 300.000f, -4768.750f}},
    {47.999, 48.001, 49, 42, 48, {2200.000f, 0.000f, -7687.500f}, {2200.000f, 0.000f, -13000.000f}},
    {53.999, 54.001, 55, 48, 54, {2200.000f, 0.000f, -9400.000f}, {-62.500f, 0.000f, -13000.000f}},
    {63.999, 64.001, 65, 54, 64, {2375.000f, 0.000f, -9400.000f}, {3800.000f, 0.000f, -9400.000f}},
    {69.999,
     70.001,
     72,
     64,
     71,
     {1600.000f, 150.000f, -4334.000f},
     {1900.000f, 150.000f, -4700.000f}},
};

TEST_F(CameraPaths, EveryWindowTakesOverJustAboveItsLowerBoundAndRunsFromItsStart) {
  for (const WindowEntry& w : kEntries) {
    SCOPED_TRACE(::testing::Message() << "window starting at " << w.start);
    if (w.below != kNone) {
      ASSERT_TRUE(harness->frameAt(w.below));
      EXPECT_EQ(harness->app().mSceneStart, w.startBelow) << "t = " << w.below;
    }
    ASSERT_TRUE(harness->frameAt(w.above));
    EXPECT_EQ(harness->app().mSceneStart, w.start) << "t = " << w.above;
    ASSERT_TRUE(harness->frameAt(w.inside));
    EXPECT_EQ(harness->app().mSceneStart, w.start) << "t = " << w.inside;
    const fw::CameraPersp& camera = harness->app().mCamHolder.getCamera();
    expectNear(camera.getEyePoint(), w.eye, "eye");
    expectNear(camera.getCenterOfInterestPoint(), w.target, "target");
  }
}

// A frame a second into one window, then one at the end of the next: the later window still
// holds there; where a gap follows it, a frame just past its end keeps the earlier start. The
// first window has none before it: that jump comes back from the second.
struct WindowEnd {
  double from, to;
  float start;
};

const WindowEnd kEnds[] = {
    {7, 5.999, 0},    {1, 11.999, 6},   {7, 17.999, 12},  {13, 23.999, 18}, {19, 29.999, 24},
    {25, 35.999, 30}, {31, 41.999, 36}, {37, 46.099, 42}, {37, 46.101, 36}, {43, 53.999, 48},
    {49, 60.099, 54}, {49, 60.101, 48}, {55, 69.999, 64}, {65, 79.999, 71},
};

TEST_F(CameraPaths, EveryWindowHoldsUpToItsUpperBound) {
  for (const WindowEnd& w : kEnds) {
    ASSERT_TRUE(harness->frameAt(w.from));
    ASSERT_TRUE(harness->frameAt(w.to));
    EXPECT_EQ(harness->app().mSceneStart, w.start) << "from " << w.from << " to " << w.to;
  }
}

TEST_F(CameraPaths, KeepThePreviousWindowWhereNoneMatches) {
  ASSERT_TRUE(harness->frameAt(5.9));
  ASSERT_TRUE(harness->frameAt(6.0));
  EXPECT_EQ(harness->app().mSceneStart, 0.0f);
  ASSERT_TRUE(harness->frameAt(46.0));
  ASSERT_TRUE(harness->frameAt(47.0));
  ASSERT_TRUE(harness->frameAt(47.5));
  EXPECT_EQ(harness->app().mSceneStart, 42.0f);
}

TEST_F(CameraPaths, LastWindowCountsFromSeventyOne) {
  ASSERT_TRUE(harness->frameAt(69.9));
  ASSERT_TRUE(harness->frameAt(70.5));
  // The first frame of a window still counts from the previous start.
  EXPECT_FLOAT_EQ(harness->app().mSceneLocalTime, 70.5f - 64.0f);
  EXPECT_EQ(harness->app().mSceneStart, 71.0f);
  ASSERT_TRUE(harness->frameAt(70.6));
  EXPECT_FLOAT_EQ(harness->app().mSceneLocalTime, 70.6f - 71.0f);
}

TEST_F(CameraPaths, ResizeChangesOnlyTheAspectRatio) {
  ASSERT_TRUE(harness->frameAt(25.0));
  const fw::CameraPersp before = harness->app().mCamHolder.getCamera();
  ASSERT_TRUE(harness->resizeWindow(400, 100));
  const fw::CameraPersp after = harness->app().mCamHolder.getCamera();
  EXPECT_FLOAT_EQ(after.getAspectRatio(), 4.0f);
  expectNear(after.getEyePoint(), before.getEyePoint(), "eye");
  expectNear(after.getCenterOfInterestPoint(), before.getCenterOfInterestPoint(), "target");
  EXPECT_EQ(after.getFov(), before.getFov());
  EXPECT_EQ(after.getNearClip(), before.getNearClip());
  EXPECT_EQ(after.getFarClip(), before.getFarClip());
}

}  // namespace
