// The two greetings and the scroller as a viewer sees them: the cubes of every glyph are placed
// here from the motion each text follows, projected through the frame's camera and looked for
// in the scene frame buffer (before the blit, so the bloom does not blur them).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "BlockFont.h"
#include "GreetingTexts.h"
#include "gl/Draw.h"

namespace {

using fw::Vec3f;

constexpr double kPi = 3.141592653589793;

// One character's place in cell units and its stretch values.
struct Glyph {
  double x, y, d, e;
};

// A text as it should stand at one scene time: where its frame is, how its characters sit
// and in which colour they show (each channel clamped to 0-1 by GL).
struct TextModel {
  std::string text;
  Vec3f translation;
  double angleDegrees;
  std::function<Glyph(int)> glyph;
  Rgba colour;

  // From the text's own cell units to the scene.
  Vec3f toScene(double cellX, double cellY, const Vec3f& offset = Vec3f(0)) const {
    const double a = angleDegrees * kPi / 180;
    const Vec3f local(static_cast<float>(cellX * 30 - 1000) + offset.x,
                      static_cast<float>(-cellY * 30) + offset.y, offset.z);
    return translation + Vec3f(local.x * std::cos(a) + local.z * std::sin(a), local.y,
                               -local.x * std::sin(a) + local.z * std::cos(a));
  }
  // The text's facing side, the way its glyphs read left to right.
  Vec3f normal() const {
    const double a = angleDegrees * kPi / 180;
    return Vec3f(std::sin(a), 0, std::cos(a));
  }
  // The cell (x, y) of cell j of character i, stretched or plain.
  fw::Vec2f cell(int i, int j) const {
    const Glyph g = glyph(i);
    const int row = j / 5, column = j % 5;
    const double y = g.e == 0 ? g.y + row : g.y + (g.e - g.d) / 5 * (j + 1) - 2;
    return fw::Vec2f(g.x + column, y);
  }
  Vec3f glyphCentre(int i) const {
    const Glyph g = glyph(i);
    return toScene(g.x + 2, g.y + 2);
  }
  // Calls visit(i, j) for every filled cell of every character.
  template <typename Visit>
  void forEachCube(Visit&& visit) const {
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      const int row = blockGlyphRow(text[i]);
      if (row == kNoBlockGlyph) continue;
      for (int j = 0; j < kBlockGlyphCells; ++j)
        if (gBlockGlyphs[row][j] == 1) visit(i, j);
    }
  }
};

int channel(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

Glyph stretched(double x, double y) {
  return {x, y, 1.2 * std::sin(0.021 * x), 2.1 * std::sin(0.08 * y)};
}

TextModel greeting1At(double t) {
  const double k = 0.3 * std::cos(0.2 * t) + 1.2;
  return {greetings::greeting1Text(),
          Vec3f(-250, 10.2 * t + 1000, 100.2 * t - 2500),
          0,
          [=](int i) {
            const double a = i / (kPi * k);
            return stretched(35 * std::cos(1.04 * t + a) + 40, 22 * std::sin(a - 0.56 * t) + 10);
          },
          {channel(std::cos(2 * t)), channel(std::cos(4 * t) - std::cos(2.013 * t)), 0}};
}

TextModel greeting2At(double t) {
  return {greetings::greeting2Text(),
          Vec3f(-90, 150, -5800),
          90,
          [=](int i) {
            return Glyph{8 - 5 * t + 12 * i, 5 * std::sin(0.3 * i + 2.25 * t) + 1, 0, 0};
          },
          {255, 255, 255}};
}

TextModel scrollerAt(double t) {
  return {
      greetings::scrollerText(),
      Vec3f(30, 150, -7800),
      45,
      [=](int i) { return stretched(8 - 75 * t + 40 * i, 7 * std::sin(0.2 * i + 2.75 * t) + 1); },
      {channel(std::cos(3 * t)), channel(std::cos(4 * t) - std::cos(2.013 * t)),
       channel(std::cos(3 * t) - std::cos(1.013 * t))}};
}

// The scene frame buffer's colour texture as read back after a frame; rows top to bottom.
class SceneImage {
 public:
  explicit SceneImage(AppHarness& h)
      : mWidth(h.width()), mHeight(h.height()), mBytes(static_cast<size_t>(mWidth) * mHeight * 4) {
    glBindTexture(GL_TEXTURE_2D, h.app().mSceneFbo.getTexture(0).getId());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, mBytes.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  Rgba at(int x, int y) const {
    const uint8_t* p = &mBytes[(static_cast<size_t>(mHeight - 1 - y) * mWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int width() const { return mWidth; }
  int height() const { return mHeight; }

 private:
  int mWidth, mHeight;
  std::vector<uint8_t> mBytes;
};

// A scene point seen through the camera: its pixel (rows top to bottom) and its depth.
struct Projection {
  bool inView = false;
  int x = 0, y = 0;
  float depth = 0;
};

Projection project(const fw::CameraPersp& camera, int width, int height, const Vec3f& point) {
  Projection p;
  p.depth = -(camera.getModelViewMatrix() * glm::vec4(point, 1)).z;
  // Away from the clipping planes, where a cube may be cut.
  if (p.depth < camera.getNearClip() + 30 || p.depth > camera.getFarClip() - 60) return p;
  const glm::vec3 window =
      glm::project(point, camera.getModelViewMatrix(), camera.getProjectionMatrix(),
                   glm::vec4(0, 0, width, height));
  p.x = static_cast<int>(std::floor(window.x));
  p.y = height - 1 - static_cast<int>(std::floor(window.y));
  p.inView = p.x >= 1 && p.x < width - 1 && p.y >= 1 && p.y < height - 1;
  return p;
}

// Half a cube's edge in pixels at a depth.
float halfEdgeInPixels(const fw::CameraPersp& camera, int height, float depth) {
  const float focal = height / 2.0f / std::tan(glm::radians(camera.getFov()) / 2);
  return 15 * focal / depth;
}

// How many cube centres of a text are in view and large enough to hit a pixel, and how many
// of those show the text's colour.
struct Coverage {
  int visible = 0, matching = 0;
  double share() const { return visible ? static_cast<double>(matching) / visible : 0; }
};

std::ostream& operator<<(std::ostream& os, const Coverage& c) {
  return os << c.matching << " of " << c.visible << " cube centres";
}

Coverage coverage(const AppHarness& h, const SceneImage& image, const TextModel& model) {
  const fw::CameraPersp& camera = h.app().mCamHolder.getCamera();
  Coverage c;
  model.forEachCube([&](int i, int j) {
    const fw::Vec2f cell = model.cell(i, j);
    const Projection p =
        project(camera, image.width(), image.height(), model.toScene(cell.x, cell.y));
    if (!p.inView || halfEdgeInPixels(camera, image.height(), p.depth) < 1.5f) return;
    ++c.visible;
    if (image.at(p.x, p.y).near(model.colour, 4)) ++c.matching;
  });
  return c;
}

int pixelsOfColour(const SceneImage& image, const Rgba& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.at(x, y).near(colour, 3) ? 1 : 0;
  return n;
}

class Greetings : public SharedAppTest<1280, 720> {
 protected:
  void SetUp() override { harness->forceLevels(0.1f, 0.1f, 0.2f); }

  // Renders a frame at t, twice so that the camera counts from this time's window.
  static void renderAt(float t) {
    ASSERT_TRUE(harness->frameAt(t));
    ASSERT_TRUE(harness->frameAt(t));
  }

  // From now on every frame looks at a point from the given eye, with the app's lens.
  static void lookFrom(const Vec3f& eye, const Vec3f& target) {
    fw::CameraPersp camera = harness->app().mCamHolder.getCamera();
    camera.setEyePoint(eye);
    camera.setCenterOfInterestPoint(target);
    harness->forceCamera(camera);
  }
};

// An element's time bound: just outside it the element is absent, just inside present.
struct BoundCase {
  const char* name;
  std::function<TextModel(double)> model;
  float absent, present;
  // The camera: the real one, or one looking at a character from a distance on a side.
  bool realCamera;
  int character;
  float distance;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.name;
}

class GreetingBounds : public Greetings, public testing::WithParamInterface<BoundCase> {};

TEST_P(GreetingBounds, TheElementIsDrawnJustInsideItsWindowOnly) {
  const BoundCase& c = GetParam();
  const auto measure = [&](float t) {
    const TextModel model = c.model(t);
    if (!c.realCamera) {
      const Vec3f centre = model.glyphCentre(c.character);
      lookFrom(centre + model.normal() * c.distance, centre);
    }
    renderAt(t);
    return coverage(*harness, SceneImage(*harness), model);
  };
  const Coverage present = measure(c.present);
  // At least one whole glyph in view.
  EXPECT_GE(present.visible, 9) << present;
  EXPECT_GT(present.share(), 0.9) << present;
  const Coverage absent = measure(c.absent);
  EXPECT_GE(absent.visible, 9) << absent;
  EXPECT_LT(absent.share(), 0.05) << absent;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GreetingBounds,
    testing::Values(
        // Greeting 1 starts over the slide, in front of the first camera.
        BoundCase{"Greeting1From9_7", greeting1At, 9.7f, std::nextafter(9.7f, 10.0f), true, 0, 0},
        // Seen from behind, away from the city, which would draw over it.
        BoundCase{"Greeting1To69", greeting1At, 69.0f, std::nextafter(69.0f, 0.0f), false, 2,
                  -2500},
        // Greeting 2 floats in a street of the city: seen from across the street.
        BoundCase{"Greeting2From15", greeting2At, 15.0f, std::nextafter(15.0f, 16.0f), false, 3,
                  370},
        BoundCase{"Greeting2To68", greeting2At, 68.0f, std::nextafter(68.0f, 0.0f), false, 20, 370},
        // The scroller's first letter, far out on its line when it starts.
        BoundCase{"ScrollerFrom71", scrollerAt, 71.0f, std::nextafter(71.0f, 72.0f), false, 148,
                  2000}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST_F(Greetings, Greeting2ShowsPlainUprightWhiteGlyphs) {
  constexpr float t = 40;
  const TextModel model = greeting2At(t);
  // The 'p' of "pellow", seen from across the street.
  constexpr int p = 20;
  ASSERT_EQ(model.text[p], 'p');
  const Vec3f centre = model.glyphCentre(p);
  lookFrom(centre + model.normal() * 370.0f, centre);
  renderAt(t);
  const SceneImage image(*harness);
  const fw::CameraPersp& camera = harness->app().mCamHolder.getCamera();
  int filled = 0, filledWhite = 0, empty = 0, emptyWhite = 0;
  const int row = blockGlyphRow('p');
  for (int j = 0; j < kBlockGlyphCells; ++j) {
    const fw::Vec2f cell = model.cell(p, j);
    const Projection at =
        project(camera, image.width(), image.height(), model.toScene(cell.x, cell.y));
    ASSERT_TRUE(at.inView) << "cell " << j;
    const bool white = image.at(at.x, at.y).near(Rgba{255, 255, 255}, 2);
    if (gBlockGlyphs[row][j] == 1) {
      ++filled;
      filledWhite += white ? 1 : 0;
    } else {
      ++empty;
      emptyWhite += white ? 1 : 0;
    }
  }
  EXPECT_EQ(filledWhite, filled);
  EXPECT_EQ(emptyWhite, 0) << "of " << empty << " empty cells";
}

// Pixels of a colour that lie outside every cube's projected box, widened by two pixels.
int strayPixels(const AppHarness& h, const SceneImage& image, const TextModel& model) {
  const fw::CameraPersp& camera = h.app().mCamHolder.getCamera();
  std::vector<uint8_t> covered(static_cast<size_t>(image.width()) * image.height());
  model.forEachCube([&](int i, int j) {
    const fw::Vec2f cell = model.cell(i, j);
    int x1 = image.width(), y1 = image.height(), x2 = -1, y2 = -1;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3f offset((corner & 1) ? 15 : -15, (corner & 2) ? 15 : -15, (corner & 4) ? 15 : -15);
      const glm::vec4 eye =
          camera.getModelViewMatrix() * glm::vec4(model.toScene(cell.x, cell.y, offset), 1);
      if (-eye.z < camera.getNearClip()) return;
      const glm::vec3 w = glm::project(model.toScene(cell.x, cell.y, offset),
                                       camera.getModelViewMatrix(), camera.getProjectionMatrix(),
                                       glm::vec4(0, 0, image.width(), image.height()));
      x1 = std::min(x1, static_cast<int>(std::floor(w.x)) - 2);
      x2 = std::max(x2, static_cast<int>(std::floor(w.x)) + 2);
      y1 = std::min(y1, image.height() - 1 - static_cast<int>(std::floor(w.y)) - 2);
      y2 = std::max(y2, image.height() - 1 - static_cast<int>(std::floor(w.y)) + 2);
    }
    for (int y = std::max(y1, 0); y <= std::min(y2, image.height() - 1); ++y)
      for (int x = std::max(x1, 0); x <= std::min(x2, image.width() - 1); ++x)
        covered[static_cast<size_t>(y) * image.width() + x] = 1;
  });
  int stray = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!covered[static_cast<size_t>(y) * image.width() + x] &&
          image.at(x, y).near(model.colour, 3))
        ++stray;
  return stray;
}

TEST_F(Greetings, OnceTheCameraRestsTheScrollerShowsWhereItsCubesProjectInTheFrameColour) {
  for (float t : {80.0f, 90.0f}) {
    renderAt(t);
    const SceneImage image(*harness);
    const TextModel model = scrollerAt(t);
    const Coverage c = coverage(*harness, image, model);
    EXPECT_GE(c.visible, 25) << "t = " << t << ": " << c;
    EXPECT_GT(c.share(), 0.95) << "t = " << t << ": " << c;
    const int shown = pixelsOfColour(image, model.colour);
    EXPECT_GT(shown, 10 * c.visible) << "t = " << t;
    EXPECT_EQ(strayPixels(*harness, image, model), 0) << "t = " << t << ", of " << shown;
  }
}

// Primitives that a drawing call sends to GL, clipped away or not.
template <typename Draw>
GLuint primitivesOf(Draw&& draw) {
  GLuint query = 0, count = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_PRIMITIVES_GENERATED, query);
  draw();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
  glDeleteQueries(1, &query);
  return count;
}

TEST_F(Greetings, AfterTheLastLetterHasGoneTheScrollerShowsNothingButStillDrawsEveryCube) {
  // While the last letter passes, and long after.
  constexpr float passing = 230.5f, gone = 243.0f;
  renderAt(passing);
  EXPECT_GT(pixelsOfColour(SceneImage(*harness), scrollerAt(passing).colour), 0);

  renderAt(gone);
  const TextModel model = scrollerAt(gone);
  EXPECT_EQ(coverage(*harness, SceneImage(*harness), model).visible, 0);
  EXPECT_EQ(pixelsOfColour(SceneImage(*harness), model.colour), 0);

  int cubes = 0;
  model.forEachCube([&](int, int) { ++cubes; });
  const GLuint perCube = primitivesOf([] { fw::gl::drawCube(Vec3f(0), Vec3f(1)); });
  QuillmereApp& app = harness->app();
  app.mSceneTime = gone;
  EXPECT_EQ(primitivesOf([&] { app.drawScroller(); }), perCube * cubes);
}

}  // namespace
