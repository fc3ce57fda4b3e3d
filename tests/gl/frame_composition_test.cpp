#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "AppHarness.h"
#include "FrameChecks.h"
#include "image/ImageSource.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

class FrameComposition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    harness = new AppHarness(kWidth, kHeight);
    harness->launch();
  }
  static void TearDownTestSuite() { delete harness; }
  static AppHarness* harness;
};
AppHarness* FrameComposition::harness = nullptr;

TEST_F(FrameComposition, TitleFramesShowTheLevelColourAndTheTitleLineAtTheTopLeft) {
  harness->forceLevels(0.2f, 0.1f, 0.3f);
  for (double t : {0.5, 2.9, 3.0}) {
    ASSERT_TRUE(harness->frameAt(t));
    int textPixels = 0, strayPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (near(harness->pixel(x, y), toByte(0.2f), toByte(0.3f), toByte(0.5f))) continue;
        // The title line is 12 pixels high and starts at the origin.
        if (y < 16)
          ++textPixels;
        else
          ++strayPixels;
      }
    }
    EXPECT_GT(textPixels, 200) << "t = " << t;
    EXPECT_EQ(strayPixels, 0) << "t = " << t;
    // Anti-aliased white text on the level colour: some pixels reach near white.
    bool white = false;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < kWidth; ++x)
        white = white || near(harness->pixel(x, y), 255, 255, 255, 40);
    EXPECT_TRUE(white) << "t = " << t;
  }
}

TEST_F(FrameComposition, AClearColourAboveOneShowsAsFullWhite) {
  harness->forceLevels(1.5f, 0.5f, 1.0f);
  ASSERT_TRUE(harness->frameAt(1.0));
  EXPECT_TRUE(near(harness->pixel(kWidth - 1, kHeight - 1), 255, 255, 255, 0));
}

// Mean colour distance between the slide as drawn and the slide picture, sampled on a grid
// of the slide's inner area; mirror selects a flipped or mirrored picture instead.
double slideDistance(const AppHarness& h, const fw::ImageSource& slide, bool mirrorX,
                     bool mirrorY) {
  const fw::CameraPersp& camera = h.app().mCamHolder.getCamera();
  double total = 0;
  int samples = 0;
  for (float v = 0.1f; v < 0.9f; v += 0.05f) {
    for (float u = 0.1f; u < 0.9f; u += 0.05f) {
      // The slide's visible face: 800 x 600 around (0, 300) at z = -11.
      const fw::Vec3f point(-400 + 800 * u, 600 - 600 * v, -11);
      int x, y;
      if (!projectToFrame(h, camera, point, &x, &y)) continue;
      const int sx = static_cast<int>((mirrorX ? 1 - u : u) * slide.getWidth());
      const int sy = static_cast<int>((mirrorY ? 1 - v : v) * slide.getHeight());
      const uint8_t* s = &slide.getPixels()[(static_cast<size_t>(sy) * slide.getWidth() + sx) * 3];
      const Rgba p = h.pixel(x, y);
      total += std::abs(p.r - s[0]) + std::abs(p.g - s[1]) + std::abs(p.b - s[2]);
      ++samples;
    }
  }
  return samples ? total / samples : 1e9;
}

TEST_F(FrameComposition, TheSlideShowsUprightAndUnmirroredThroughTheFirstCamera) {
  harness->forceLevels(0, 0, 0);
  ASSERT_TRUE(harness->frameAt(5.0));
  const fw::ImageSourceRef slide =
      fw::loadImage(fw::loadResource("../resources/powerpoint800_600.jpg", 134, "IMAGE"));
  const double upright = slideDistance(*harness, *slide, false, false);
  EXPECT_LT(upright, 60.0);
  EXPECT_LT(upright * 2, slideDistance(*harness, *slide, false, true));
  EXPECT_LT(upright * 2, slideDistance(*harness, *slide, true, false));
}

TEST_F(FrameComposition, EveryScenePassLeavesTheDrawingStateAsItFoundIt) {
  harness->forceLevels(0.3f, 0.2f, 0.1f);
  for (double t : {5.0, 12.0, 30.0, 66.0, 70.0, 75.0}) {
    ASSERT_TRUE(harness->frameAt(t));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << t;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << t;
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0) << t;
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f) << t;
    EXPECT_TRUE(harness->app().mSceneFbo.getTexture(0).isFlipped()) << t;
  }
}

TEST_F(FrameComposition, TheRecreatedFrameBufferIsFlippedInTheFirstPassAfterAResize) {
  harness->forceLevels(0, 0, 0);
  SDL_SetWindowSize(harness->runner().getSdlWindow(), 256, 192);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  for (int i = 0; i < 200 && harness->runner().getWindowSize() != fw::Vec2i(256, 192); ++i) {
    SDL_Delay(5);
    harness->send(event);
  }
  ASSERT_EQ(harness->runner().getWindowSize(), fw::Vec2i(256, 192));
  EXPECT_FALSE(harness->app().mSceneFbo.getTexture(0).isFlipped());
  ASSERT_TRUE(harness->frameAt(5.0));
  EXPECT_TRUE(harness->app().mSceneFbo.getTexture(0).isFlipped());
  const fw::ImageSourceRef slide =
      fw::loadImage(fw::loadResource("../resources/powerpoint800_600.jpg", 134, "IMAGE"));
  EXPECT_LT(slideDistance(*harness, *slide, false, false), 60.0);
}

}  // namespace
