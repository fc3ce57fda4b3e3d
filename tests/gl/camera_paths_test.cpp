#include <gtest/gtest.h>

#include <vector>

#include "AppHarness.h"

namespace {

// Expected eye and target after a run of frames, worked out from the path formulas by
// tests/unit/camera_expectations.py, independently of the application's code.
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

class CameraPaths : public SharedAppTest<320, 180> {};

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
