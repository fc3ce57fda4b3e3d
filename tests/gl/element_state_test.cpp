// Each scene element drawn alone, at a time inside its window, into the scene frame buffer
// under the camera as the scene pass sets it: it starts with the depth test off, the colour
// white, blending off and no program, and must leave them so, whatever the elements after it
// would put right. Two changes may last, each named in its row: the slide's 2D texturing,
// which the city turns off, and the particle sheet's translation, which the pass's closing
// pop removes.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <ostream>
#include <string>

#include "AppHarness.h"
#include "gl/Matrices.h"

using namespace fw;

namespace {

struct DrawingState {
  bool depthTest, blending, texturing;
  std::array<GLfloat, 4> colour;
  GLint program, texture, matrixMode, modelViewDepth, projectionDepth;
  glm::mat4 modelView, projection;
};

DrawingState currentState() {
  DrawingState s{};
  s.depthTest = glIsEnabled(GL_DEPTH_TEST);
  s.blending = glIsEnabled(GL_BLEND);
  s.texturing = glIsEnabled(GL_TEXTURE_2D);
  glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
  glGetIntegerv(GL_CURRENT_PROGRAM, &s.program);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
  glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
  glGetFloatv(GL_MODELVIEW_MATRIX, glm::value_ptr(s.modelView));
  glGetFloatv(GL_PROJECTION_MATRIX, glm::value_ptr(s.projection));
  return s;
}

// The four parts every element starts and ends with.
void expectBetweenElements(const DrawingState& s, const char* when) {
  EXPECT_FALSE(s.depthTest) << "depth test " << when;
  EXPECT_EQ(s.colour, (std::array<GLfloat, 4>{1, 1, 1, 1})) << "colour " << when;
  EXPECT_FALSE(s.blending) << "blending " << when;
  EXPECT_EQ(s.program, 0) << "program " << when;
}

bool nearlyEqual(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > 1e-4f * (1 + std::abs(b[c][r]))) return false;
  return true;
}

struct ElementCase {
  const char* name;
  float t;
  void (*draw)(QuillmereApp&);
  // 2D texturing as the element finds it in the pass, and as it leaves it.
  bool texturingBefore, texturingAfter;
  // What the element leaves on the model-view matrix.
  Vec3f translationLeft;
};

void PrintTo(const ElementCase& c, std::ostream* os) {
  *os << c.name;
}

void drawSky(QuillmereApp& app, const gl::Texture& texture) {
  app.drawSkyBox(texture, app.mSkySize, app.mSkyRect, app.mCamHolder.getCamera().getEyePoint());
}

constexpr Vec3f kNoTranslation(0);

const ElementCase kElements[] = {
    {"NightSky", 30, [](QuillmereApp& app) { drawSky(app, app.mSkyNightTex); }, false, false,
     kNoTranslation},
    {"StormSky", 75, [](QuillmereApp& app) { drawSky(app, app.mSkyStormTex); }, false, false,
     kNoTranslation},
    {"Slide", 5, [](QuillmereApp& app) { app.drawSlide(); }, false, true, kNoTranslation},
    {"Greeting1", 30, [](QuillmereApp& app) { app.drawGreeting1(); }, false, false, kNoTranslation},
    // Drawn after the slide, which leaves 2D texturing on.
    {"Greeting1OverTheSlide", 12, [](QuillmereApp& app) { app.drawGreeting1(); }, true, true,
     kNoTranslation},
    {"Greeting2", 30, [](QuillmereApp& app) { app.drawGreeting2(); }, false, false, kNoTranslation},
    {"Scroller", 80, [](QuillmereApp& app) { app.drawScroller(); }, false, false, kNoTranslation},
    // The city's block: the map and the slab, then the spinning cube; after the slide, whose
    // 2D texturing the city turns off.
    {"CityBlockAfterTheSlide", 12,
     [](QuillmereApp& app) {
       app.drawCity();
       app.drawSpinningCube();
     },
     true, false, kNoTranslation},
    {"CityBlockWithTheSphere", 66,
     [](QuillmereApp& app) {
       app.drawCity();
       app.drawSphere();
       app.drawSpinningCube();
     },
     false, false, kNoTranslation},
    // Half the window's width and its full height with the mouse at (0, 0), and the depth
    // sin(16 * 0.8) * 7000 - 2000.5 worked out beforehand.
    {"ParticleSheet", 16, [](QuillmereApp& app) { app.drawParticles(); }, false, false,
     Vec3f(160, 180, -379.931213f)},
};

class ElementState : public SharedAppTest<320, 180>,
                     public testing::WithParamInterface<ElementCase> {
 protected:
  void SetUp() override { harness->forceLevels(0.3f, 0.2f, 0.1f); }
};

TEST_P(ElementState, StartsAndEndsWithNoDepthTestWhiteNoBlendingAndNoProgram) {
  const ElementCase& c = GetParam();
  // A frame at t gives the element its scene time, camera and levels.
  ASSERT_TRUE(harness->frameAt(c.t));
  QuillmereApp& app = harness->app();
  ASSERT_EQ(app.mSceneTime, c.t);

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  gl::pushMatrices();
  gl::setViewport(app.mSceneFbo.getBounds());
  app.mSceneFbo.bindFramebuffer();
  gl::setMatrices(app.mCamHolder.getCamera());
  glDisable(GL_DEPTH_TEST);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_BLEND);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (c.texturingBefore)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
  const DrawingState before = currentState();
  expectBetweenElements(before, "before");

  c.draw(app);
  const DrawingState after = currentState();

  glUseProgram(0);
  gl::Fbo::unbindFramebuffer();
  glMatrixMode(GL_MODELVIEW);
  gl::popMatrices();
  glPopAttrib();

  expectBetweenElements(after, "after");
  EXPECT_EQ(after.texturing, c.texturingAfter);
  EXPECT_EQ(after.texture, 0);
  EXPECT_EQ(after.matrixMode, GL_MODELVIEW);
  EXPECT_EQ(after.modelViewDepth, before.modelViewDepth);
  EXPECT_EQ(after.projectionDepth, before.projectionDepth);
  EXPECT_EQ(after.projection, before.projection);
  EXPECT_TRUE(
      nearlyEqual(after.modelView, glm::translate(before.modelView, glm::vec3(c.translationLeft))));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(SceneElements, ElementState, testing::ValuesIn(kElements),
                         [](const testing::TestParamInfo<ElementCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
