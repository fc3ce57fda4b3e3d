#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AppHarness.h"
#include "FrameChecks.h"
#include "gl/Draw.h"

namespace {

// The boxes that a drawing call produced, read back through GL's feedback mode with identity
// matrices: every group of `verticesPerCube` vertices is one cube.
struct Box {
  fw::Vec3f min, max;
  fw::Vec3f centre() const { return (min + max) * 0.5f; }
  fw::Vec3f size() const { return max - min; }
};

template <typename Draw>
std::vector<fw::Vec3f> verticesDrawnBy(Draw&& draw) {
  constexpr float kRange = 30000;
  std::vector<GLfloat> buffer(4 << 20);
  glPushAttrib(GL_VIEWPORT_BIT);
  glViewport(0, 0, 2, 2);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-kRange, kRange, -kRange, kRange, -kRange, kRange);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();

  // Window coordinates back to scene units: the viewport is 2 pixels over 2 * kRange.
  const auto scene = [&](float wx, float wy, float wz) {
    return fw::Vec3f((wx - 1) * kRange, (wy - 1) * kRange, -(wz * 2 - 1) * kRange);
  };
  std::vector<fw::Vec3f> vertices;
  for (GLint i = 0; i < used;) {
    const GLint token = static_cast<GLint>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(buffer[i++]);
    for (int v = 0; v < count; ++v, i += 3)
      vertices.push_back(scene(buffer[i], buffer[i + 1], buffer[i + 2]));
  }
  return vertices;
}

template <typename Draw>
std::vector<Box> boxesDrawnBy(Draw&& draw) {
  // However the driver splits a cube's faces, every cube gives as many vertices as this one.
  static const size_t perCube =
      verticesDrawnBy([] { fw::gl::drawCube(fw::Vec3f(0), fw::Vec3f(1)); }).size();
  const std::vector<fw::Vec3f> vertices = verticesDrawnBy(draw);
  std::vector<Box> boxes;
  for (size_t first = 0; first + perCube <= vertices.size(); first += perCube) {
    Box b{vertices[first], vertices[first]};
    for (size_t v = first; v < first + perCube; ++v) {
      b.min = glm::min(b.min, vertices[v]);
      b.max = glm::max(b.max, vertices[v]);
    }
    boxes.push_back(b);
  }
  return boxes;
}

class City : public SharedAppTest<320, 180> {};

TEST_F(City, TheEmbeddedMapDrawsItsStacksOfEdgeTwoHundred) {
  QuillmereApp& app = harness->app();
  const std::vector<Box> boxes =
      boxesDrawnBy([&] { app.drawDigitMap(app.mDigitMap, 200.0f, 3, 1.0f); });
  ASSERT_EQ(boxes.size(), 5865u);
  fw::Vec3f lowest(1e9f), highest(-1e9f);
  for (const Box& b : boxes) {
    EXPECT_NEAR(b.size().x, 200, 0.5);
    EXPECT_NEAR(b.size().y, 200, 0.5);
    EXPECT_NEAR(b.size().z, 200, 0.5);
    lowest = glm::min(lowest, b.centre());
    highest = glm::max(highest, b.centre());
  }
  EXPECT_NEAR(lowest.x, 0, 0.5);
  EXPECT_NEAR(highest.x, 12600, 0.5);
  EXPECT_NEAR(highest.z, 0, 0.5);
  EXPECT_NEAR(lowest.z, -12600, 0.5);
  EXPECT_NEAR(lowest.y, 0, 0.5);
  EXPECT_NEAR(highest.y, 8 * 200, 0.5);
}

TEST_F(City, ADigitThreeStacksNineCubesSpreadByTheSpacingFactor) {
  const std::vector<Box> boxes =
      boxesDrawnBy([&] { harness->app().drawDigitMap("1;1;3;", 201.1f, 3, 1.6f); });
  ASSERT_EQ(boxes.size(), 9u);
  for (size_t k = 0; k < boxes.size(); ++k) {
    EXPECT_NEAR(boxes[k].size().x, 201.1f, 0.05);
    EXPECT_NEAR(boxes[k].centre().y, k * 201.1f * 1.6f, 0.5);
  }
  EXPECT_TRUE(boxesDrawnBy([&] { harness->app().drawDigitMap("1;2;00;", 200, 3, 1); }).empty());
}

fw::Vec4f tranparencyAfterCity(AppHarness& h, float bass, float mid, float high) {
  QuillmereApp& app = h.app();
  app.mBass = bass;
  app.mMid = mid;
  app.mHigh = high;
  std::vector<Box> boxes = boxesDrawnBy([&] { app.drawCity(); });
  // Map cubes and the floor slab; the sphere and the spinning cube are drawn after the block.
  EXPECT_EQ(boxes.size(), 5865u + 1u);
  const float a = 1.1f * bass + 200;
  EXPECT_NEAR(boxes.front().size().x, a, 0.05);
  fw::Vec4f value;
  const GLuint program = app.mPhongShader.getHandle();
  glGetUniformfv(program, glGetUniformLocation(program, "tranparency"), &value.x);
  return value;
}

TEST_F(City, LevelsTintTheCityAndTheBassWidensIt) {
  harness->app().mSceneTime = 30;
  const fw::Vec4f quiet = tranparencyAfterCity(*harness, 0, 0, 0);
  EXPECT_FLOAT_EQ(quiet.x, 0.2f);
  EXPECT_FLOAT_EQ(quiet.y, 0.1f);
  EXPECT_FLOAT_EQ(quiet.z, 0.5f);
  EXPECT_FLOAT_EQ(quiet.w, 0.3f);
  const fw::Vec4f loud = tranparencyAfterCity(*harness, 1, 0, 0);
  EXPECT_FLOAT_EQ(loud.x, 1.2f);
  EXPECT_FLOAT_EQ(loud.y, 1.1f);
  EXPECT_FLOAT_EQ(loud.z, 0.5f);
  EXPECT_FLOAT_EQ(loud.w, 1.3f);
}

TEST_F(City, TheBlockLeavesTheDrawingStateClean) {
  QuillmereApp& app = harness->app();
  app.mSceneTime = 66;
  GLint depthBefore = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
  app.drawCity();
  GLint depthAfter = 0, program = -1, texture = -1;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  EXPECT_EQ(depthAfter, depthBefore);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(texture, 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
}

TEST_F(City, RenderedItFillsPartOfTheFrameTexturedAndTintedByTheLevels) {
  harness->forceLevels(0, 0, 0);
  ASSERT_TRUE(harness->frameAt(30.0));
  const double covered = shareUnlike(*harness, 0, 0, 0, 0, 0, harness->width(), harness->height());
  EXPECT_GT(covered, 0.1);
  EXPECT_LT(covered, 0.98);
  const std::vector<uint8_t> quiet = harness->frame();
  harness->forceLevels(0.3f, 0.2f, 0.4f);
  ASSERT_TRUE(harness->frameAt(30.0));
  // The clear colour changes with the levels too: compare only pixels the city covers.
  int changed = 0, cityPixels = 0;
  for (size_t i = 0; i < quiet.size(); i += 4) {
    if (quiet[i] + quiet[i + 1] + quiet[i + 2] == 0) continue;
    ++cityPixels;
    if (std::abs(quiet[i] - harness->frame()[i]) +
            std::abs(quiet[i + 2] - harness->frame()[i + 2]) >
        12)
      ++changed;
  }
  EXPECT_GT(changed, cityPixels / 2);
}

TEST_F(City, TheSphereShowsOnlyBetweenSixtyFourAndSixtyNine) {
  harness->forceLevels(0, 0, 0);
  const fw::Vec3f sphere(15 * 200 + 200, 0, -42 * 200 - 1000);
  const auto sphereIsWhite = [&](double t) {
    EXPECT_TRUE(harness->frameAt(t));
    int x, y;
    if (!projectToFrame(*harness, harness->app().mCamHolder.getCamera(), sphere, &x, &y))
      return false;
    return near(harness->pixel(x, y), 255, 255, 255, 8);
  };
  ASSERT_TRUE(harness->frameAt(65.0));
  EXPECT_TRUE(sphereIsWhite(66.0));
  ASSERT_TRUE(harness->frameAt(62.0));
  EXPECT_FALSE(sphereIsWhite(63.9));
  EXPECT_FALSE(sphereIsWhite(70.0));
}

TEST_F(City, IsAbsentJustBelowNinePointSevenAndAtSixtyNine) {
  harness->forceLevels(0, 0, 0);
  const auto cityPixelsAt = [&](float t) {
    EXPECT_TRUE(harness->frameAt(t));
    // The slide hides the middle; the city shows at the sides of the frame.
    const int margin = harness->width() / 8;
    return shareUnlike(*harness, 0, 0, 0, 0, 0, margin, harness->height());
  };
  EXPECT_EQ(cityPixelsAt(9.7f), 0.0);
  EXPECT_GT(cityPixelsAt(std::nextafter(9.7f, 10.0f)), 0.05);
  EXPECT_GT(cityPixelsAt(std::nextafter(69.0f, 0.0f)), 0.0);
  EXPECT_EQ(cityPixelsAt(69.0f), 0.0);
}

}  // namespace
