// Colour, clearing, depth testing and blending helpers, judged by what they make the
// rasteriser produce.
#include <gtest/gtest.h>

#include "GlContext.h"
#include "draw_test_frame.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"

namespace {

using fw::Color;
using fw::ColorA;
namespace gl = fw::gl;
using namespace colors;

// One 32 x 32 context for the suite; SetUp resets the depth, blending, colour and matrix state the
// tests change, but clearing is left to each test.
class DrawStateTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(32, 32); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;

  void SetUp() override {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClearDepth(1);
    glColor4f(1, 1, 1, 1);
    gl::setMatricesWindow({32, 32});
  }

  // A quad over the whole window at a depth between -1 (near) and 1 (far) of the window
  // matrices.
  static void fillWindow(float z) {
    glBegin(GL_QUADS);
    glVertex3f(0, 0, z);
    glVertex3f(32, 0, z);
    glVertex3f(32, 32, z);
    glVertex3f(0, 32, z);
    glEnd();
  }

  // Pixel (16, 16), which every full-window quad covers.
  static Rgba centre() { return Frame(*context).at(16, 16); }
};
GlContext* DrawStateTest::context = nullptr;

TEST_F(DrawStateTest, ClearPassesTheColourUnclampedAndTheBufferClampsIt) {
  // Stored as bytes, red 2 clamps to 255, green 0.5 becomes 128 and blue -1 becomes 0.
  gl::clear(ColorA(2.0f, 0.5f, -1.0f, 3.0f), false);
  EXPECT_TRUE(centre().near({255, 128, 0}));
  // The stored value reads back unclamped only while fragment colours are not clamped.
  glClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);
  GLfloat clearColor[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  // GL_FIXED_ONLY, the initial setting, is put back for the rest of the suite.
  glClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FIXED_ONLY);
  EXPECT_FLOAT_EQ(clearColor[0], 2.0f);
  EXPECT_FLOAT_EQ(clearColor[2], -1.0f);
  EXPECT_FLOAT_EQ(clearColor[3], 3.0f);
}

struct DepthClearCase {
  const char* name;
  bool clearDepth;
  bool redQuadVisible;  // a quad halfway in depth passes the test only over cleared depth
  GLboolean depthMaskAfter;
};

TEST_F(DrawStateTest, ClearWithDepthEnablesDepthWritesAndClearsDepth) {
  const DepthClearCase cases[] = {
      {"colour and depth", true, true, GL_TRUE},
      {"colour only", false, false, GL_FALSE},
  };
  for (const DepthClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    glDepthMask(GL_TRUE);
    // Depth 0 everywhere makes the halfway quad fail the default less-than test unless gl::clear
    // clears depth.
    glClearDepth(0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Clear depth back to 1, the far plane, so a depth clear inside gl::clear empties the buffer.
    glClearDepth(1);
    // Writes are left off to see whether gl::clear turns them back on; a colour-only clear leaves
    // them as found.
    glDepthMask(GL_FALSE);

    gl::clear(ColorA(0, 0, 0, 1), c.clearDepth);
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_EQ(mask, c.depthMaskAfter);

    glEnable(GL_DEPTH_TEST);
    glColor3f(1, 0, 0);
    fillWindow(0);
    glDisable(GL_DEPTH_TEST);
    EXPECT_EQ(centre(), c.redQuadVisible ? kRed : kBlack);
  }
}

struct DepthReadCase {
  const char* name;
  void (*setDepthRead)();
  Rgba expected;  // red drawn near first, green far second
};

TEST_F(DrawStateTest, DepthReadDecidesWhetherFartherDrawingIsHidden) {
  // With depth read on, green at 0.5 lies behind red at -0.5 and is rejected; with it off, green
  // is drawn last and wins.
  const DepthReadCase cases[] = {
      {"enableDepthRead()", [] { gl::enableDepthRead(); }, kRed},
      {"enableDepthRead(true)", [] { gl::enableDepthRead(true); }, kRed},
      {"enableDepthRead(false)", [] { gl::enableDepthRead(false); }, kGreen},
      {"disableDepthRead()", [] { gl::disableDepthRead(); }, kGreen},
  };
  for (const DepthReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    glEnable(GL_DEPTH_TEST);
    // Each case clears depth to 1 so the previous case's quads cannot hide these.
    gl::clear(ColorA(0, 0, 0, 1), true);
    c.setDepthRead();
    glColor3f(1, 0, 0);
    fillWindow(-0.5f);
    glColor3f(0, 1, 0);
    fillWindow(0.5f);
    EXPECT_EQ(centre(), c.expected);
  }
}

struct BlendCase {
  const char* name;
  void (*setBlending)();
  Rgba expected;  // red at alpha 0.5 over blue
};

TEST_F(DrawStateTest, AlphaBlendingModes) {
  // Straight alpha gives 0.5 * red + 0.5 * blue, about (128, 0, 128); premultiplied adds the
  // source unscaled, so red stays 255 over half the blue.
  const BlendCase cases[] = {
      {"straight alpha", [] { gl::enableAlphaBlending(); }, {128, 0, 128}},
      {"premultiplied alpha", [] { gl::enableAlphaBlending(true); }, {255, 0, 128}},
      {"disabled after enabling",
       [] {
         gl::enableAlphaBlending();
         gl::disableAlphaBlending();
       },
       kRed},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    gl::clear(ColorA(0, 0, 1, 1), false);
    c.setBlending();
    gl::color(ColorA(1, 0, 0, 0.5f));
    fillWindow(0);
    // Blending is turned off directly, so the next case starts without it whatever mode this one
    // chose.
    glDisable(GL_BLEND);
    EXPECT_TRUE(centre().near(c.expected)) << centre();
  }
}

TEST_F(DrawStateTest, ColorWithoutAlphaIsOpaque) {
  gl::clear(ColorA(0, 0, 1, 1), false);
  gl::enableAlphaBlending();
  gl::color(ColorA(0, 1, 0, 0));
  // A colour without alpha sets alpha to 1, replacing the 0 above; had it stayed 0, blending would
  // leave the blue.
  gl::color(Color(1, 0, 0));
  fillWindow(0);
  gl::disableAlphaBlending();
  EXPECT_EQ(centre(), kRed);
}

}  // namespace
