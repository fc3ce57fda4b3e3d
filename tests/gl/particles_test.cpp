// The particle sheet in the running application: the field spawned at start-up, the frames
// that step and draw it, the discs as they land in the scene frame buffer, and the offset
// that the window size and the mouse give the sheet.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "math/Rand.h"

using namespace fw;

namespace glm {
void PrintTo(const vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace {

double fraction(uint32_t draw) {
  return draw / 4294967296.0;
}

// Run in a fresh copy of this program, so that the application's spawn makes the first draws.
void checkFirstFieldInFreshProcess() {
  AppHarness harness(320, 180);
  harness.launch();
  const auto& particles = harness.app().mParticles.particles();
  std::mt19937 reference(310);
  int k = 0;
  std::string mismatch;
  for (const Particle& p : particles) {
    const double x = fraction(reference()), y = fraction(reference());
    const double angle = fraction(reference()) * 6.2831855, speed = fraction(reference()) * 5;
    if (std::abs(p.mPosition.x / 320 - x) > 1e-6 || std::abs(p.mPosition.y / 180 - y) > 1e-6 ||
        std::abs(p.mDirection.x - std::cos(angle)) > 1e-5 ||
        std::abs(p.mDirection.y - std::sin(angle)) > 1e-5 || std::abs(p.mSpeed - speed) > 1e-5) {
      std::fprintf(stderr, "particle %d differs: (%g, %g) speed %g\n", k, p.mPosition.x,
                   p.mPosition.y, p.mSpeed);
      std::exit(1);
    }
    ++k;
  }
  if (k != 850) {
    std::fprintf(stderr, "%d particles\n", k);
    std::exit(1);
  }
  std::exit(0);
}

TEST(ParticleField, SpawnsFromTheFirstDrawsOfSeed310AcrossTheWindow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(checkFirstFieldInFreshProcess(), testing::ExitedWithCode(0), "");
}

std::vector<Vec2f> positions(const QuillmereApp& app) {
  std::vector<Vec2f> p;
  for (const Particle& particle : app.mParticles.particles()) p.push_back(particle.mPosition);
  return p;
}

class ParticleSteps : public SharedAppTest<320, 180> {};

struct StepCase {
  double t;
  bool stepped;
};

TEST_F(ParticleSteps, OneStepPerFrameStrictlyBetween15And70) {
  const StepCase cases[] = {
      {14.9, false}, {15.0, false}, {std::nextafter(15.0f, 16.0f), true},
      {17.0, true},  {20.0, true},  {69.99, true},
      {70.0, false}, {70.5, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t = " << c.t);
    const std::vector<Vec2f> before = positions(harness->app());
    ASSERT_TRUE(harness->frameAt(c.t));
    int i = 0;
    for (const Particle& p : harness->app().mParticles.particles()) {
      const Vec2f expected = c.stepped ? Vec2f(before[i].x + p.mDirection.x * p.mSpeed,
                                               before[i].y + p.mDirection.y * p.mSpeed)
                                       : before[i];
      ASSERT_EQ(p.mPosition, expected) << "particle " << i;
      ++i;
    }
  }
}

// The scene frame buffer after a frame: colour and depth, texel (x, y) from the bottom left.
class SceneBuffers {
 public:
  explicit SceneBuffers(gl::Fbo& fbo)
      : mWidth(fbo.getWidth()),
        mHeight(fbo.getHeight()),
        mColour(static_cast<size_t>(mWidth) * mHeight * 4),
        mDepth(static_cast<size_t>(mWidth) * mHeight) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, fbo.getTexture(0).getId());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, mColour.data());
    glBindTexture(GL_TEXTURE_2D, fbo.getDepthTexture().getId());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, mDepth.data());
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
  Rgba colour(int x, int y) const {
    const uint8_t* c = &mColour[(static_cast<size_t>(y) * mWidth + x) * 4];
    return {c[0], c[1], c[2], c[3]};
  }
  float depth(int x, int y) const { return mDepth[static_cast<size_t>(y) * mWidth + x]; }

 private:
  int mWidth, mHeight;
  std::vector<uint8_t> mColour;
  std::vector<float> mDepth;
};

constexpr int kSheetWidth = 640, kSheetHeight = 360;

// The sheet's depth at scene time t, worked out beforehand in double precision.
struct SheetDepth {
  double t;
  float z;
};
constexpr SheetDepth kDepth16{16.0, -379.931213f};

// Draws frames looking straight at the sheet, placed where it should be, from the distance at
// which one scene unit is one pixel, on a black clear.
class ParticleSheet : public SharedAppTest<kSheetWidth, kSheetHeight> {
 protected:
  void SetUp() override { harness->forceLevels(0, 0, 0); }

  // offset: where the sheet's origin should be, z included.
  void frameFacing(double t, const Vec3f& offset) {
    mOffset = offset;
    const double distance = kSheetHeight / 2.0 / std::tan(22.5 * std::acos(-1.0) / 180);
    const Vec3f centre = offset + Vec3f(kSheetWidth / 2.0f, kSheetHeight / 2.0f, 0);
    mCamera = harness->app().mCamHolder.getCamera();
    mCamera.setEyePoint(centre + Vec3f(0, 0, static_cast<float>(distance)));
    mCamera.setCenterOfInterestPoint(centre);
    harness->forceCamera(mCamera);
    ASSERT_TRUE(harness->frameAt(t));
  }

  // Where a particle's centre lands in the scene frame buffer, and the depth of that point.
  glm::vec3 texelOf(const Particle& p) const {
    return glm::project(mOffset + Vec3f(p.mPosition, 0), mCamera.getModelViewMatrix(),
                        mCamera.getProjectionMatrix(), glm::vec4(0, 0, kSheetWidth, kSheetHeight));
  }

  // Of the particle centres that fall in the frame, at the positions they hold now, how many
  // show white.
  struct Centres {
    int inFrame = 0, white = 0;
  };
  Centres centres(const SceneBuffers& scene) const {
    Centres c;
    for (const Particle& p : harness->app().mParticles.particles()) {
      const glm::vec3 at = texelOf(p);
      const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
      if (!scene.inside(x, y)) continue;
      ++c.inFrame;
      if (scene.colour(x, y) == Rgba{255, 255, 255, 255}) ++c.white;
    }
    return c;
  }

  // Every disc in the frame shows white at its centre: drawn at the positions after the step.
  void expectEveryDiscShown() const {
    const Centres c = centres(SceneBuffers(harness->app().mSceneFbo));
    EXPECT_GT(c.inFrame, 800);
    EXPECT_EQ(c.white, c.inFrame);
  }

  CameraPersp mCamera;
  Vec3f mOffset;
};

// At 15.5 s the sheet stands among the city's blocks.
TEST_F(ParticleSheet, DiscsAreOpaqueWhiteOverWhateverWasDrawnBefore) {
  frameFacing(15.5, Vec3f(kSheetWidth / 2, kSheetHeight, -3159.72925f));
  const SceneBuffers scene(harness->app().mSceneFbo);
  const Centres c = centres(scene);
  EXPECT_GT(c.inFrame, 800);
  EXPECT_EQ(c.white, c.inFrame);
  // Where a block lies in front of the sheet they are white all the same.
  int covered = 0;
  for (const Particle& p : harness->app().mParticles.particles()) {
    const glm::vec3 at = texelOf(p);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (scene.inside(x, y) && scene.depth(x, y) < at.z - 1e-4f) ++covered;
  }
  EXPECT_GT(covered, 20);
}

TEST_F(ParticleSheet, EachDiscIsAFanOfEighteenTriangles) {
  QuillmereApp& app = harness->app();
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_PRIMITIVES_GENERATED, query);
  glPushMatrix();
  app.drawParticles();
  glPopMatrix();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  GLuint triangles = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &triangles);
  glDeleteQueries(1, &query);
  EXPECT_EQ(triangles, 850u * 18);
}

struct DrawCase {
  double t;
  float sheetZ;  // worked out beforehand in double precision
  bool drawn;
};

TEST_F(ParticleSheet, ShownStrictlyBetween15And20) {
  const DrawCase cases[] = {
      {15.0, -5756.51025f, false},
      {15.5, -3159.72925f, true},
      {19.9, -3473.65820f, true},
      {20.0, -4015.82324f, false},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t = " << c.t);
    frameFacing(c.t, Vec3f(kSheetWidth / 2, kSheetHeight, c.sheetZ));
    const Centres centre = centres(SceneBuffers(harness->app().mSceneFbo));
    EXPECT_GT(centre.inFrame, 800);
    if (c.drawn)
      EXPECT_EQ(centre.white, centre.inFrame);
    else
      EXPECT_LT(centre.white, centre.inFrame / 4);
  }
}

// Seen from the frame's own positions: had the draw come before the step, fast particles would
// sit more than their radius away from where their centres are looked for.
TEST_F(ParticleSheet, TheFirstFrameAbove15ShowsTheFieldAlreadyStepped) {
  const float t = std::nextafter(15.0f, 16.0f);
  frameFacing(t, Vec3f(kSheetWidth / 2, kSheetHeight, -5756.50586f));
  expectEveryDiscShown();
}

TEST_F(ParticleSheet, TheMouseShiftsTheSheetByItsXAndHalfItsY) {
  harness->sendMouseMotion(-37, 51);
  frameFacing(kDepth16.t, Vec3f(kSheetWidth / 2 - 37, kSheetHeight + 25, kDepth16.z));
  expectEveryDiscShown();
}

// The translation the particle block puts on the model-view, read back.
Vec3f sheetOffset(QuillmereApp& app, float t) {
  app.mSceneTime = t;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  app.drawParticles();
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  glPopMatrix();
  return Vec3f(m[12], m[13], m[14]);
}

struct OffsetCase {
  const char* name;
  int width, height;
  enum { kNone, kMove, kDrag } mouse;
  int mouseX, mouseY;
  float x, y;
};

TEST(ParticleSheetOffset, FollowsTheWindowSizeAndTheLastMouseMove) {
  AppHarness harness(320, 180);
  harness.launch();
  QuillmereApp& app = harness.app();
  const std::vector<Vec2f> spawned = positions(app);
  const OffsetCase cases[] = {
      {"before any mouse report", 320, 180, OffsetCase::kNone, 0, 0, 160, 180},
      {"a move", 320, 180, OffsetCase::kMove, 7, 5, 167, 182},
      {"negative y loses its half towards zero", 320, 180, OffsetCase::kMove, -9, -5, 151, 178},
      {"a drag stores nothing", 320, 180, OffsetCase::kDrag, 100, 100, 151, 178},
      {"odd width", 801, 600, OffsetCase::kMove, 0, 0, 400, 600},
      {"odd width and mouse y", 801, 601, OffsetCase::kMove, 3, -7, 403, 598},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (harness.width() != c.width || harness.height() != c.height) {
      ASSERT_TRUE(harness.resizeWindow(c.width, c.height));
    }
    if (c.mouse != OffsetCase::kNone)
      harness.sendMouseMotion(c.mouseX, c.mouseY,
                              c.mouse == OffsetCase::kDrag ? SDL_BUTTON_LMASK : 0);
    const Vec3f offset = sheetOffset(app, static_cast<float>(kDepth16.t));
    EXPECT_EQ(offset.x, c.x);
    EXPECT_EQ(offset.y, c.y);
    EXPECT_NEAR(offset.z, kDepth16.z, 1e-3f);
    // A resize neither moves nor respawns the particles.
    EXPECT_EQ(positions(app), spawned);
  }
}

}  // namespace
