#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "AppHarness.h"
#include "DigitMap.h"
#include "FrameChecks.h"
#include "cube_feedback.h"
#include "gl/Draw.h"
#include "gl/Texture.h"

namespace {

class City : public SharedAppTest<320, 180> {
 protected:
  void TearDown() override {
    if (mNightSky) harness->app().mSkyNightTex = mNightSky;
    if (mStormSky) harness->app().mSkyStormTex = mStormSky;
    SharedAppTest::TearDown();
  }

  // From 20 s the sky is drawn behind the city; with its pictures emptied it draws nothing,
  // so whatever is not the clear colour is the city's. Until the test ends.
  void hideTheSky() {
    mNightSky = std::exchange(harness->app().mSkyNightTex, fw::gl::Texture());
    mStormSky = std::exchange(harness->app().mSkyStormTex, fw::gl::Texture());
  }

 private:
  fw::gl::Texture mNightSky, mStormSky;
};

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
  hideTheSky();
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
  hideTheSky();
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

// The picture of the city, worked out from the map, the bass and the block's placement: every
// cube and the floor slab as a box in scene coordinates, seen through a camera by casting one
// ray through each pixel's centre.
struct SceneBox {
  fw::Vec3f min, max;
};

SceneBox boxAround(const fw::Vec3f& centre, const fw::Vec3f& size) {
  return {centre - 0.5f * glm::abs(size), centre + 0.5f * glm::abs(size)};
}

// The city block stands at (-4200, 0, -1000): rows along +x, columns along -z, the levels of a
// stack up +y, a cube of edge a every a * c, with a = 1.1 bass + 200 and c = 0.6 bass + 1.
std::vector<SceneBox> cityCubes(const std::string& map, float bass) {
  const float a = 1.1f * bass + 200, c = 0.6f * bass + 1;
  const fw::Vec3f origin(-4200, 0, -1000);
  const size_t p1 = map.find(';'), p2 = map.find(';', p1 + 1);
  const int rows = std::stoi(map.substr(0, p1)), cols = std::stoi(map.substr(p1 + 1));
  std::vector<SceneBox> cubes;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      for (int k = 0; k < 3 * (map[p2 + 1 + i * cols + j] - '0'); ++k)
        cubes.push_back(boxAround(origin + fw::Vec3f(i * a, k * a * c, -j * a), fw::Vec3f(a)));
  return cubes;
}

// The slab lies under the city's western part: 8000 by 30 by 8000 around (-200, -180, -6000).
SceneBox citySlab() {
  return boxAround(fw::Vec3f(-200, -180, -6000), fw::Vec3f(8000, 30, 8000));
}

// What else the scene pass draws at scene time t in 9.7 < t < 15, with room to spare: the
// slide, greeting 1 (its letters swing, stretch and climb) and the spinning cube.
std::vector<SceneBox> otherElementsAt(float t) {
  const fw::Vec3f greeting(-250, 10.2f * t + 1000, 100.2f * t - 2500);
  return {boxAround(fw::Vec3f(0, 300, -21), fw::Vec3f(800, 600, 20)),
          {greeting + fw::Vec3f(-950, -1600, -50), greeting + fw::Vec3f(1500, 1000, 50)},
          boxAround(fw::Vec3f(0, 0, -8000), fw::Vec3f(700))};
}

enum class Seen { Background, Slab, Cube, Other };

class ExpectedPicture {
 public:
  ExpectedPicture(const fw::CameraPersp& camera, int width, int height)
      : mWidth(width),
        mHeight(height),
        mToScene(glm::inverse(camera.getProjectionMatrix() * camera.getModelViewMatrix())),
        mToWindow(camera.getProjectionMatrix() * camera.getModelViewMatrix()),
        mNearest(static_cast<size_t>(width) * height, 2.0f),
        mSeen(mNearest.size(), Seen::Background),
        mHidden(mNearest.size(), false) {}

  // A surface: the nearest one along each ray is what the pixel shows.
  void add(const SceneBox& box, Seen seen) {
    forEachPixelOf(box, [&](size_t p, float s) {
      if (s >= mNearest[p]) return;
      mNearest[p] = s;
      mSeen[p] = seen;
    });
  }
  // Something else the frame draws: every pixel it may touch is left out.
  void leaveOut(const SceneBox& box) {
    forEachPixelOf(box, [&](size_t p, float) { mHidden[p] = true; });
  }

  // x from the left, y from the top.
  Seen at(int x, int y) const {
    const size_t p = static_cast<size_t>(y) * mWidth + x;
    return mHidden[p] ? Seen::Other : mSeen[p];
  }

 private:
  // The ray through a pixel's centre, from the near plane (s = 0) to the far plane (s = 1).
  void rayThrough(int x, int y, glm::vec3* origin, glm::vec3* direction) const {
    const float nx = (x + 0.5f) / mWidth * 2 - 1, ny = 1 - (y + 0.5f) / mHeight * 2;
    const glm::vec4 nearPoint = mToScene * glm::vec4(nx, ny, -1, 1);
    const glm::vec4 farPoint = mToScene * glm::vec4(nx, ny, 1, 1);
    *origin = glm::vec3(nearPoint) / nearPoint.w;
    *direction = glm::vec3(farPoint) / farPoint.w - *origin;
  }

  // Where the segment enters the box, as s in [0, 1]; negative when it misses.
  static float entry(const glm::vec3& origin, const glm::vec3& direction, const SceneBox& box) {
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
      const float inverse = 1 / direction[axis];
      float s0 = (box.min[axis] - origin[axis]) * inverse;
      float s1 = (box.max[axis] - origin[axis]) * inverse;
      if (s0 > s1) std::swap(s0, s1);
      enter = std::max(enter, s0);
      leave = std::min(leave, s1);
    }
    return enter <= leave ? enter : -1;
  }

  // Calls visit(pixel, s) for every pixel whose ray meets the box, trying only the pixels
  // of the box's outline on screen when the whole box lies in front of the eye.
  template <typename Visit>
  void forEachPixelOf(const SceneBox& box, Visit&& visit) const {
    int x0 = 0, y0 = 0, x1 = mWidth - 1, y1 = mHeight - 1;
    bool inFront = true;
    glm::vec2 low(1e9f), high(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec4 clip = mToWindow * glm::vec4(corner & 1 ? box.max.x : box.min.x,
                                                   corner & 2 ? box.max.y : box.min.y,
                                                   corner & 4 ? box.max.z : box.min.z, 1);
      if (clip.w <= 0) {
        inFront = false;
        break;
      }
      const glm::vec2 window((clip.x / clip.w + 1) / 2 * mWidth,
                             (1 - clip.y / clip.w) / 2 * mHeight);
      low = glm::min(low, window);
      high = glm::max(high, window);
    }
    if (inFront) {
      x0 = std::max(x0, static_cast<int>(std::floor(low.x)) - 1);
      y0 = std::max(y0, static_cast<int>(std::floor(low.y)) - 1);
      x1 = std::min(x1, static_cast<int>(std::ceil(high.x)) + 1);
      y1 = std::min(y1, static_cast<int>(std::ceil(high.y)) + 1);
    }
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        glm::vec3 origin, direction;
        rayThrough(x, y, &origin, &direction);
        const float s = entry(origin, direction, box);
        if (s >= 0) visit(static_cast<size_t>(y) * mWidth + x, s);
      }
    }
  }

  int mWidth, mHeight;
  glm::mat4 mToScene, mToWindow;
  std::vector<float> mNearest;
  std::vector<Seen> mSeen;
  std::vector<bool> mHidden;
};

// The scene frame buffer's colour texture, rows top to bottom.
std::vector<Rgba> scenePicture(const fw::gl::Texture& texture) {
  const int w = texture.getWidth(), h = texture.getHeight();
  std::vector<uint8_t> texels(static_cast<size_t>(w) * h * 4);
  glBindTexture(GL_TEXTURE_2D, texture.getId());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  std::vector<Rgba> picture(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* t = &texels[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
      picture[static_cast<size_t>(y) * w + x] = {t[0], t[1], t[2], t[3]};
    }
  return picture;
}

// How a frame at scene time t with these levels and this camera compares with the expected
// picture, pixel by pixel: what the city should show in how many pixels, and how many differ.
struct Comparison {
  int compared = 0, wrong = 0;
  std::array<int, 3> expected{};  // pixels of background, slab and cube
  int expectedOf(Seen seen) const { return expected[static_cast<int>(seen)]; }
};

Comparison compareFrame(AppHarness& h, float t, float bass, const fw::Vec3f& eye,
                        const fw::Vec3f& centre) {
  fw::CameraPersp camera = h.app().mCamHolder.getCamera();
  camera.setEyePoint(eye);
  camera.setCenterOfInterestPoint(centre);
  h.forceLevels(bass, 0, 0);
  h.forceCamera(camera);
  EXPECT_TRUE(h.frameAt(t));
  h.releaseCamera();
  const std::vector<Rgba> shown = scenePicture(h.app().mSceneFbo.getTexture(0));
  const int w = h.width(), hgt = h.height();

  ExpectedPicture expected(camera, w, hgt);
  for (const SceneBox& cube : cityCubes(kDigitMap, bass)) expected.add(cube, Seen::Cube);
  expected.add(citySlab(), Seen::Slab);
  for (const SceneBox& other : otherElementsAt(t)) expected.leaveOut(other);

  // The background is the level colour, (bass, bass, bass); the slab's colour (0.1, 0.1, 0.2)
  // at alpha 0.2 lies over it. A cube's blue is at most 0.8 * 0.5 (material, tint), so
  // neither colour passes for a cube.
  const float grey = std::min(bass, 1.0f);
  const Rgba background{toByte(grey), toByte(grey), toByte(grey)};
  const Rgba slab{toByte(0.02f + 0.8f * grey), toByte(0.02f + 0.8f * grey),
                  toByte(0.04f + 0.8f * grey)};
  const auto seenIn = [&](const Rgba& p) {
    return p.near(background, 4) ? Seen::Background : p.near(slab, 4) ? Seen::Slab : Seen::Cube;
  };
  Comparison result;
  for (int y = 1; y < hgt - 1; ++y) {
    for (int x = 1; x < w - 1; ++x) {
      const Seen want = expected.at(x, y);
      if (want == Seen::Other) continue;
      ++result.expected[static_cast<int>(want)];
      ++result.compared;
      // Along an outline either side will do: the rasteriser and the ray differ by a hair.
      const Seen got = seenIn(shown[static_cast<size_t>(y) * w + x]);
      bool matches = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) matches = matches || expected.at(x + dx, y + dy) == got;
      result.wrong += !matches;
    }
  }
  return result;
}

TEST_F(City, ItsStacksAndTheSeeThroughSlabStandWhereTheMapTheBassAndTheCameraPutThem) {
  // A bass of 1 opens gaps of 0.6 a between the cubes of a stack, makes every cube opaque
  // and the background white. At 12 s the slide, greeting 1 and the spinning cube are drawn
  // too; the pixels they may cover are left out.
  struct View {
    const char* name;
    fw::Vec3f eye, centre;
  };
  const View views[] = {
      // Down the streets of the western rows: stacks with their gaps, the slab between them.
      {"west", {-3000, 3000, -1000}, {-2600, 0, -5500}},
      // Onto the slab's north-east corner, where the map leaves it open.
      {"north-east corner", {3700, 4500, -1200}, {3700, 0, -2400}},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    const Comparison c = compareFrame(*harness, 12, 1, view.eye, view.centre);
    // The view holds all three, so each can go wrong.
    EXPECT_GT(c.expectedOf(Seen::Cube), c.compared / 5);
    EXPECT_GT(c.expectedOf(Seen::Slab), c.compared / 100);
    EXPECT_GT(c.expectedOf(Seen::Background), c.compared / 20);
    EXPECT_LT(c.wrong, c.compared / 500) << "of " << c.compared << " pixels";
  }
}
}  // namespace
