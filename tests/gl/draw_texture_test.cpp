// gl::draw of a texture into a rectangle: orientation in window coordinates, the flipped
// flag, source areas, reversed corners, and the texture state it leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "GlContext.h"
#include "draw_test_frame.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"
#include "gl/Texture.h"

namespace {

using fw::Area;
using fw::Rectf;
namespace gl = fw::gl;
using namespace colors;

// Red, green over blue, white, the top row first as images are stored.
gl::Texture makeQuadrantImageTexture() {
  // Twelve bytes, three per texel, rows from the top.
  const std::vector<uint8_t> pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  gl::Texture::Format format;
  format.minFilter = GL_NEAREST;
  format.magFilter = GL_NEAREST;
  // Nearest filtering keeps each quadrant one flat colour, so samples can be compared exactly.
  return gl::Texture(std::make_shared<fw::ImageSource>(2, 2, 3, pixels), format);
}

class DrawTextureTest : public testing::Test {
 protected:
  // One 64 x 64 context shared by the suite; SetUp unbinds and disables 2D texturing so each test
  // starts from plain white drawing.
  static void SetUpTestSuite() { context = new GlContext(64, 64); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;

  void SetUp() override {
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::setMatricesWindow({64, 64});
  }

  // Colours at the centres of the window's quadrants: top-left, top-right, bottom-left,
  // bottom-right.
  static std::array<Rgba, 4> quadrants() {
    const Frame frame(*context);
    // (16, 16) and (48, 48) are the centres of the top-left and bottom-right 32-pixel quadrants in
    // Frame's top-left addressing.
    return {frame.at(16, 16), frame.at(48, 16), frame.at(16, 48), frame.at(48, 48)};
  }
};
GlContext* DrawTextureTest::context = nullptr;

struct DrawCase {
  const char* name;
  bool flipped;
  bool wholeTexture;
  Area source;
  Rectf destination;
  std::array<Rgba, 4> quadrants;
};

TEST_F(DrawTextureTest, MapsTheSourceCornersOntoTheRectangleCorners) {
  const Rectf window(0, 0, 64, 64);
  // Areas are in texels from the image's top-left: {1, 0, 2, 1} is the green texel alone. On a
  // flipped texture the area is read from the picture as flipped, so its top-left texel is blue.
  // Reversing both rectangle corners mirrors the top row, so green lands on the left.
  const DrawCase cases[] = {
      {"whole texture, upright", false, true, {}, window, {kRed, kGreen, kBlue, kWhite}},
      {"flipped swaps top and bottom", true, true, {}, window, {kBlue, kWhite, kRed, kGreen}},
      {"x1 > x2 mirrors left and right",
       false,
       true,
       {},
       {64, 0, 0, 64},
       {kGreen, kRed, kWhite, kBlue}},
      {"both corners reversed turns it over",
       false,
       true,
       {},
       {64, 64, 0, 0},
       {kWhite, kBlue, kGreen, kRed}},
      {"area of the top-right texel",
       false,
       false,
       {1, 0, 2, 1},
       window,
       {kGreen, kGreen, kGreen, kGreen}},
      {"area of the bottom row",
       false,
       false,
       {0, 1, 2, 2},
       window,
       {kBlue, kWhite, kBlue, kWhite}},
      {"area of the whole image",
       false,
       false,
       {0, 0, 2, 2},
       window,
       {kRed, kGreen, kBlue, kWhite}},
      {"area from the top-left of a flipped image",
       true,
       false,
       {0, 0, 1, 1},
       window,
       {kBlue, kBlue, kBlue, kBlue}},
      {"area onto a reversed rectangle",
       false,
       false,
       {0, 0, 2, 1},
       {64, 64, 0, 0},
       {kGreen, kRed, kGreen, kRed}},
  };
  // One texture serves every case, so each case sets its flipped flag explicitly.
  gl::Texture texture = makeQuadrantImageTexture();
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    texture.setFlipped(c.flipped);
    if (c.wholeTexture)
      gl::draw(texture, c.destination);
    else
      gl::draw(texture, c.source, c.destination);
    EXPECT_EQ(quadrants(), c.quadrants);
  }
}

struct StripCase {
  const char* name;
  Area source;
  Rgba left, right;  // the window's left and right halves
};

// Areas cut columns out of a strip of red, green, blue, white: their corners, not their
// sizes, decide which.
TEST_F(DrawTextureTest, AreasPickTheirColumns) {
  // {3, 0, 1, 1} reads from x = 3 back to 1, so the left half shows column 2 (blue) and the right
  // column 1 (green).
  const StripCase cases[] = {
      {"second and third", {1, 0, 3, 1}, kGreen, kBlue},
      {"last two", {2, 0, 4, 1}, kBlue, kWhite},
      {"x1 > x2 reads right to left", {3, 0, 1, 1}, kBlue, kGreen},
  };
  const std::vector<uint8_t> pixels = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  gl::Texture::Format format;
  format.minFilter = GL_NEAREST;
  format.magFilter = GL_NEAREST;
  // Four texels in one row: red, green, blue, white from the left.
  const gl::Texture strip(std::make_shared<fw::ImageSource>(4, 1, 3, pixels), format);
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No clear between cases: the draw covers the whole window each time.
    gl::draw(strip, c.source, Rectf(0, 0, 64, 64));
    const Frame frame(*context);
    // (16, 32) and (48, 32) sit in the middle of the left and right halves.
    EXPECT_EQ(frame.at(16, 32), c.left);
    EXPECT_EQ(frame.at(48, 32), c.right);
  }
}

// A rectangle covering part of the window: only that part is drawn.
TEST_F(DrawTextureTest, FillsOnlyTheDestinationRectangle) {
  gl::Texture texture = makeQuadrantImageTexture();
  // Exact comparisons, since the rectangle's edges fall on pixel boundaries under the window
  // matrices.
  gl::draw(texture, Rectf(8, 16, 40, 48));
  const PixelBox box = Frame(*context).bounds(isLit);
  EXPECT_EQ(box.x1, 8);
  EXPECT_EQ(box.y1, 16);
  EXPECT_EQ(box.x2, 40);
  EXPECT_EQ(box.y2, 48);
}

struct FoundState {
  const char* name;
  bool enabled;
  enum { kNone, kOther, kSame } bound;
};

// Whatever the target's enable and binding were, they are so again afterwards: a plain white
// quad drawn next shows white only where texturing was left off.
TEST_F(DrawTextureTest, RestoresTheTargetEnableAndBindingAsFound) {
  const FoundState states[] = {
      {"disabled, nothing bound", false, FoundState::kNone},
      {"enabled, another texture bound", true, FoundState::kOther},
      {"disabled, the same texture bound (bloom blit)", false, FoundState::kSame},
      {"enabled, the same texture bound", true, FoundState::kSame},
  };
  gl::Texture texture = makeQuadrantImageTexture();
  // A second, raw texture id, used as another binding the draw must put back.
  const GLuint other = makeQuadrantTexture();
  for (const FoundState& s : states) {
    SCOPED_TRACE(s.name);
    // The binding before the draw: none, the other texture, or the drawn texture itself.
    const GLuint found = s.bound == FoundState::kNone    ? 0
                         : s.bound == FoundState::kOther ? other
                                                         : texture.getId();
    glBindTexture(GL_TEXTURE_2D, found);
    if (s.enabled)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);

    // Only the top half, leaving the lower half for the white-quad check.
    gl::draw(texture, Rectf(0, 0, 64, 32));

    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), found);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), s.enabled);
    // Checked only when texturing was off, since with it enabled the plain quad would be textured
    // by whatever is bound.
    if (!s.enabled) {
      glBegin(GL_QUADS);
      glVertex2f(0, 32);
      glVertex2f(64, 32);
      glVertex2f(64, 64);
      glVertex2f(0, 64);
      glEnd();
      // (16, 48) lies in the lower half the quad covers.
      EXPECT_EQ(Frame(*context).at(16, 48), kWhite);
    }
  }
  glDeleteTextures(1, &other);
  // Some states leave texturing enabled; it is switched off before the next test.
  glDisable(GL_TEXTURE_2D);
}

TEST_F(DrawTextureTest, AnEmptyTextureDrawsNothing) {
  // A default-constructed texture through both overloads: no pixels lit and no GL error.
  gl::draw(gl::Texture(), Rectf(0, 0, 64, 64));
  gl::draw(gl::Texture(), Area(0, 0, 1, 1), Rectf(0, 0, 64, 64));
  EXPECT_EQ(Frame(*context).count(isLit), 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
