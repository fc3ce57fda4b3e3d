#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AppHarness.h"
#include "FrameChecks.h"
#include "image/ImageSource.h"

using namespace fw;

namespace {

constexpr int kWidth = 320, kHeight = 180;

class FrameComposition : public SharedAppTest<kWidth, kHeight> {};

// Title frames draw in the window matrices that a resize sets up; a scene pass leaves its own,
// but in a run none comes before a title frame: these frames are the first after launch.
TEST(TitleFrames, ShowTheLevelColourAndTheTitleLineAtTheTopLeft) {
  AppHarness harness(kWidth, kHeight);
  harness.launch();
  harness.forceLevels(0.2f, 0.1f, 0.3f);
  for (double t : {0.5, 2.9, 3.0}) {
    ASSERT_TRUE(harness.frameAt(t));
    int textPixels = 0, strayPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (near(harness.pixel(x, y), toByte(0.2f), toByte(0.3f), toByte(0.5f))) continue;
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
        white = white || near(harness.pixel(x, y), 255, 255, 255, 40);
    EXPECT_TRUE(white) << "t = " << t;
  }
}

TEST_F(FrameComposition, ALevelColourAboveOneReachesTheClearUnclamped) {
  // A float target keeps what the window's 8-bit buffer would clamp.
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 8, 8, 0, GL_RGBA, GL_FLOAT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  glPushAttrib(GL_VIEWPORT_BIT);
  glViewport(0, 0, 8, 8);
  QuillmereApp& app = harness->app();
  app.mBass = 1.5f;
  app.mMid = 0.5f;
  app.mHigh = 1.0f;
  app.drawTitleFrame();
  GLfloat corner[4];
  glReadPixels(7, 0, 1, 1, GL_RGBA, GL_FLOAT, corner);
  glPopAttrib();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  EXPECT_FLOAT_EQ(corner[0], 1.5f);
  EXPECT_FLOAT_EQ(corner[1], 2.0f);
  EXPECT_FLOAT_EQ(corner[2], 2.5f);
}

// The scene frame buffer as the blit reads it: texel (x, y) from the bottom-left, channels 0-1.
class SceneTexture {
 public:
  explicit SceneTexture(const gl::Texture& texture)
      : mWidth(texture.getWidth()), mHeight(texture.getHeight()), mTexels(mWidth * mHeight * 4) {
    glBindTexture(GL_TEXTURE_2D, texture.getId());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, mTexels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  float texel(int x, int y, int channel) const {
    x = std::clamp(x, 0, mWidth - 1);
    y = std::clamp(y, 0, mHeight - 1);
    return mTexels[(static_cast<size_t>(y) * mWidth + x) * 4 + channel] / 255.0f;
  }
  // Linear filtering with the edge clamped, as the frame buffer's texture samples.
  float sample(float s, float t, int channel) const {
    const float x = s * mWidth - 0.5f, y = t * mHeight - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    return (texel(x0, y0, channel) * (1 - fx) + texel(x0 + 1, y0, channel) * fx) * (1 - fy) +
           (texel(x0, y0 + 1, channel) * (1 - fx) + texel(x0 + 1, y0 + 1, channel) * fx) * fy;
  }
  int width() const { return mWidth; }
  int height() const { return mHeight; }

 private:
  int mWidth, mHeight;
  std::vector<uint8_t> mTexels;
};

// The largest difference, in 8-bit levels, between the window and the scene passed through
// the blit as plain or as bloom, over a grid of pixels.
struct BlitMatch {
  int plain = 0, bloom = 0;
};

BlitMatch matchBlit(const AppHarness& h, const SceneTexture& scene) {
  BlitMatch worst;
  for (int y = 1; y < h.height(); y += 7) {
    for (int x = 1; x < h.width(); x += 7) {
      const float s = (x + 0.5f) / h.width(), t = 1 - (y + 0.5f) / h.height();
      const Rgba shown = h.pixel(x, y);
      const int shownChannels[3] = {shown.r, shown.g, shown.b};
      const float red = scene.texel(x, h.height() - 1 - y, 0);
      const float k = red < 0.3f ? 0.012f : red < 0.5f ? 0.009f : 0.0075f;
      for (int c = 0; c < 3; ++c) {
        const float centre = scene.texel(x, h.height() - 1 - y, c);
        float sum = 0;
        for (int i = -4; i <= 3; ++i)
          for (int j = -3; j <= 2; ++j)
            sum += 0.25f * scene.sample(s + j * 0.004f, t + i * 0.004f, c);
        const int bloomed = toByte(sum * sum * k + centre);
        worst.plain = std::max(worst.plain, std::abs(shownChannels[c] - toByte(centre)));
        worst.bloom = std::max(worst.bloom, std::abs(shownChannels[c] - bloomed));
      }
    }
  }
  return worst;
}

TEST_F(FrameComposition, TheBlitBloomsJustAboveNinePointSevenAndIsPlainFromSixtyNine) {
  harness->forceLevels(0.2f, 0.1f, 0.3f);
  struct Case {
    float t;
    bool bloom;
  };
  for (const Case c : {Case{9.7f, false}, Case{std::nextafter(9.7f, 10.0f), true},
                       Case{30.0f, true}, Case{68.5f, true}, Case{69.0f, false}}) {
    // Twice, so the camera counts from the window of this time and not from the previous one.
    ASSERT_TRUE(harness->frameAt(c.t));
    ASSERT_TRUE(harness->frameAt(c.t));
    const BlitMatch match =
        matchBlit(*harness, SceneTexture(harness->app().mSceneFbo.getTexture(0)));
    if (c.bloom) {
      EXPECT_LE(match.bloom, 4) << "t = " << c.t;
      EXPECT_GT(match.plain, 20) << "t = " << c.t;
    } else {
      EXPECT_LE(match.plain, 1) << "t = " << c.t;
      EXPECT_GT(match.bloom, 20) << "t = " << c.t;
    }
  }
}

// Mean colour distance between the slide as shown (by default, in the window) and the slide
// picture, sampled on a grid of the slide's inner area; mirror selects a flipped or mirrored
// picture instead.
template <typename Shown>
double slideDistance(const AppHarness& h, const fw::ImageSource& slide, bool mirrorX, bool mirrorY,
                     const Shown& shown) {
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
      const Rgba p = shown(x, y);
      total += std::abs(p.r - s[0]) + std::abs(p.g - s[1]) + std::abs(p.b - s[2]);
      ++samples;
    }
  }
  return samples ? total / samples : 1e9;
}

double slideDistance(const AppHarness& h, const fw::ImageSource& slide, bool mirrorX,
                     bool mirrorY) {
  return slideDistance(h, slide, mirrorX, mirrorY, [&](int x, int y) { return h.pixel(x, y); });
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

TEST_F(FrameComposition, TheSlideStaysUntilJustBelowTwentyFiveAndIsGoneAtTwentyFive) {
  // The cameras of those seconds look away from the slide: look at it from the first one.
  fw::CameraPersp camera = harness->app().mCamHolder.getCamera();
  camera.setEyePoint(fw::Vec3f(0, 300, 732));
  camera.setCenterOfInterestPoint(fw::Vec3f(0, 300, 0));
  harness->forceCamera(camera);
  harness->forceLevels(0, 0, 0);
  const fw::ImageSourceRef slide =
      fw::loadImage(fw::loadResource("../resources/powerpoint800_600.jpg", 134, "IMAGE"));
  // The blit blooms then: compare the scene as rendered, before the blit.
  const auto sceneDistanceAt = [&](float t) {
    EXPECT_TRUE(harness->frameAt(t));
    const SceneTexture scene(harness->app().mSceneFbo.getTexture(0));
    return slideDistance(*harness, *slide, false, false, [&](int x, int y) {
      const int row = harness->height() - 1 - y;
      return Rgba{toByte(scene.texel(x, row, 0)), toByte(scene.texel(x, row, 1)),
                  toByte(scene.texel(x, row, 2))};
    });
  };
  const double shown = sceneDistanceAt(std::nextafter(25.0f, 0.0f));
  const double gone = sceneDistanceAt(25.0f);
  harness->releaseCamera();
  EXPECT_LT(shown, 60.0);
  EXPECT_GT(gone, 2 * shown);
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
  ASSERT_TRUE(harness->resizeWindow(256, 192));
  EXPECT_FALSE(harness->app().mSceneFbo.getTexture(0).isFlipped());
  ASSERT_TRUE(harness->frameAt(5.0));
  EXPECT_TRUE(harness->app().mSceneFbo.getTexture(0).isFlipped());
  const fw::ImageSourceRef slide =
      fw::loadImage(fw::loadResource("../resources/powerpoint800_600.jpg", 134, "IMAGE"));
  EXPECT_LT(slideDistance(*harness, *slide, false, false), 60.0);
}

}  // namespace
