// drawString: where the text lands, how it is coloured and smoothed, the default font, the
// state it leaves, and the per-context texture cache behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GlContext.h"
#include "draw_test_frame.h"
#include "gl/Matrices.h"
#include "gl/Text.h"
#include "gl/TextRaster.h"
#include "gl/TextTextureCache.h"

namespace {

using fw::ColorA;
using fw::Font;
using fw::Vec2f;
namespace gl = fw::gl;
using namespace colors;

constexpr int kWidth = 128, kHeight = 48;

void clearBlack() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

class DrawStringTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(kWidth, kHeight); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;

  void SetUp() override {
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    clearBlack();
    gl::setMatricesWindow({kWidth, kHeight});
  }
};
GlContext* DrawStringTest::context = nullptr;

struct PlacementCase {
  const char* name;
  bool perspective;
  Vec2f position;
};

// Where the rendered coverage of "Hi" has ink, relative to the text's top-left.
PixelBox inkOfCoverage(const std::string& text) {
  const fw::TextCoverage coverage = fw::rasterizeText(text, fw::findFontFile("Arial", 12), 12);
  PixelBox box{coverage.width, coverage.height, 0, 0};
  for (int y = 0; y < coverage.height; ++y)
    for (int x = 0; x < coverage.width; ++x)
      if (coverage.pixels[static_cast<size_t>(y) * coverage.width + x] > 0) {
        box.x1 = std::min(box.x1, x + coverage.offset.x);
        box.y1 = std::min(box.y1, y + coverage.offset.y);
        box.x2 = std::max(box.x2, x + coverage.offset.x + 1);
        box.y2 = std::max(box.y2, y + coverage.offset.y + 1);
      }
  return box;
}

// The ink of "Hi" lands where its coverage puts it from the position, so nothing is drawn
// elsewhere; and that coverage starts at the text's top-left: H's stem about a pixel to the
// right, its top a couple of rows down (the line's ascent above the capitals).
TEST_F(DrawStringTest, InkStartsAtThePosition) {
  const PlacementCase cases[] = {
      {"window matrices", false, {10, 20}},
      {"perspective window matrices", true, {10, 20}},
      {"at the origin, as the title", true, {0, 0}},
      {"at the far corner", false, {100, 30}},
  };
  const PixelBox coverageInk = inkOfCoverage("Hi");
  EXPECT_NEAR(coverageInk.x1, 1, 1) << coverageInk;
  EXPECT_NEAR(coverageInk.y1, 2, 1) << coverageInk;
  EXPECT_GT(coverageInk.x2, 7) << coverageInk;
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearBlack();
    if (c.perspective)
      gl::setMatricesWindowPersp({kWidth, kHeight});
    else
      gl::setMatricesWindow({kWidth, kHeight});
    gl::drawString("Hi", c.position);
    const PixelBox ink = Frame(*context).bounds(isLit);
    const int x = static_cast<int>(c.position.x), y = static_cast<int>(c.position.y);
    EXPECT_EQ(ink.x1, x + coverageInk.x1) << ink;
    EXPECT_EQ(ink.y1, y + coverageInk.y1) << ink;
    EXPECT_EQ(ink.x2, x + coverageInk.x2) << ink;
    EXPECT_EQ(ink.y2, y + coverageInk.y2) << ink;
  }
}

TEST_F(DrawStringTest, WhiteOnBlackIsGreyCoverage) {
  gl::drawString("Anti-aliased text", Vec2f(2, 2));
  const Frame frame(*context);
  EXPECT_EQ(frame.count([](const Rgba& c) { return c.r != c.g || c.g != c.b; }), 0);
  EXPECT_GT(frame.count([](const Rgba& c) { return c == kWhite; }), 20);
  EXPECT_GT(frame.count([](const Rgba& c) { return c.r > 32 && c.r < 224; }), 20);
}

struct ColourCase {
  const char* name;
  ColorA color;
  Rgba strongest;  // the brightest ink, where coverage is full
};

TEST_F(DrawStringTest, InkTakesTheTextColour) {
  const ColourCase cases[] = {
      {"opaque red", {1, 0, 0, 1}, {255, 0, 0}},
      {"half-transparent white", {1, 1, 1, 0.5f}, {128, 128, 128}},
      {"colour above 1 saturates", {2, 0.5f, 0, 1}, {255, 128, 0}},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearBlack();
    gl::drawString("Colour", Vec2f(2, 2), c.color);
    const Frame frame(*context);
    const Rgba strongest = frame.brightest();
    EXPECT_TRUE(strongest.near(c.strongest, 2)) << strongest;
    // Partial coverage dims the colour without changing its hue.
    EXPECT_EQ(frame.count([&](const Rgba& p) {
      return (c.strongest.g == 0 && p.g != 0) || (c.strongest.b == 0 && p.b != 0);
    }),
              0);
  }
}

TEST_F(DrawStringTest, EmptyFontMeansArialAtTwelve) {
  const auto inkOf = [](const Font& font) {
    clearBlack();
    gl::drawString("Default font", Vec2f(4, 4), ColorA::white(), font);
    return Frame(*context);
  };
  const Frame byDefault = inkOf(Font());
  const Frame arial12 = inkOf(Font("Arial", 12));
  const Frame arial24 = inkOf(Font("Arial", 24));
  EXPECT_GT(byDefault.count(isLit), 20);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differing += byDefault.at(x, y) == arial12.at(x, y) ? 0 : 1;
  EXPECT_EQ(differing, 0);
  const PixelBox small = byDefault.bounds(isLit), large = arial24.bounds(isLit);
  EXPECT_GT(large.y2 - large.y1, small.y2 - small.y1 + 5);
}

TEST_F(DrawStringTest, EmptyTextDrawsNothing) {
  gl::drawString("", Vec2f(2, 2));
  EXPECT_EQ(Frame(*context).count(isLit), 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

struct FoundState {
  const char* name;
  bool blend;
  GLenum blendSource, blendDestination;
  bool texturing;
  float color[4];
};

// Blending, its factors, texturing, the bound texture and the current colour are as found.
TEST_F(DrawStringTest, LeavesTheDrawingStateAsFound) {
  const FoundState states[] = {
      {"all off, grey colour", false, GL_ONE, GL_ZERO, false, {0.25f, 0.5f, 0.75f, 1.0f}},
      {"additive blending and texturing on", true, GL_ONE, GL_ONE, true, {1, 0, 1, 0.5f}},
  };
  GLuint found = 0;
  glGenTextures(1, &found);
  for (const FoundState& s : states) {
    SCOPED_TRACE(s.name);
    s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(s.blendSource, s.blendDestination);
    s.texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, found);
    glColor4fv(s.color);
    clearBlack();

    gl::drawString("State", Vec2f(2, 2), ColorA(0, 1, 0, 1));
    const Frame frame(*context);
    EXPECT_GT(frame.count([](const Rgba& c) { return c == kGreen; }), 5);
    EXPECT_EQ(frame.count([](const Rgba& c) { return c.r != 0 || c.b != 0; }), 0);

    EXPECT_EQ(glIsEnabled(GL_BLEND), s.blend);
    GLint source = 0, destination = 0, bound = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLenum>(source), s.blendSource);
    EXPECT_EQ(static_cast<GLenum>(destination), s.blendDestination);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), s.texturing);
    EXPECT_EQ(static_cast<GLuint>(bound), found);
    GLfloat color[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, color);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(color[i], s.color[i]);
  }
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &found);

  // Drawing that follows is neither textured nor blended by what the text used.
  clearBlack();
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(kWidth, 0);
  glVertex2f(kWidth, kHeight);
  glVertex2f(0, kHeight);
  glEnd();
  EXPECT_EQ(Frame(*context).count([](const Rgba& c) { return !(c == kWhite); }), 0);
}

TEST_F(DrawStringTest, OneTexturePerTextFontAndColour) {
  const Font font("Arial", 12);
  const GLuint white = gl::textTexture("Cached", font, ColorA::white()).id;
  EXPECT_NE(white, 0u);
  EXPECT_EQ(gl::textTexture("Cached", font, ColorA::white()).id, white);
  const GLuint red = gl::textTexture("Cached", font, ColorA(1, 0, 0, 1)).id;
  const GLuint translucent = gl::textTexture("Cached", font, ColorA(1, 1, 1, 0.5f)).id;
  const GLuint larger = gl::textTexture("Cached", Font("Arial", 13), ColorA::white()).id;
  const GLuint other = gl::textTexture("Cached!", font, ColorA::white()).id;
  EXPECT_NE(red, white);
  EXPECT_NE(translucent, white);
  EXPECT_NE(larger, white);
  EXPECT_NE(other, white);
  for (GLuint id : {white, red, translucent, larger, other}) EXPECT_TRUE(glIsTexture(id));
}

// Past its capacity the cache deletes the least recently used texture, never one just used.
TEST_F(DrawStringTest, TheLeastRecentlyUsedTextureMakesRoom) {
  const Font font("Arial", 12);
  const auto idOf = [&](int n) {
    return gl::textTexture("entry " + std::to_string(n), font, ColorA::white()).id;
  };
  const GLuint first = idOf(0);
  const GLuint second = idOf(1);
  for (size_t n = 2; n < gl::kTextTextureCapacity; ++n) idOf(static_cast<int>(n));
  EXPECT_EQ(idOf(0), first);  // used again: now the most recent
  idOf(static_cast<int>(gl::kTextTextureCapacity));
  EXPECT_TRUE(glIsTexture(first));
  EXPECT_FALSE(glIsTexture(second));

  gl::drawString("entry 1", Vec2f(2, 2));
  EXPECT_GT(Frame(*context).count(isLit), 20);
}

// Texture names belong to a context: a later window's context, whose first texture has the
// same name as the earlier text texture, still shows the text and not that texture.
TEST(DrawStringAcrossContextsTest, ANewContextRendersTheTextAgain) {
  const auto drawTitle = [](const GlContext& gl) {
    clearBlack();
    gl::setMatricesWindow({kWidth, kHeight});
    gl::drawString("Title", Vec2f(4, 4));
    return Frame(gl);
  };
  int firstInk = 0;
  {
    const GlContext first(kWidth, kHeight);
    firstInk = drawTitle(first).count(isLit);
  }
  const GlContext second(kWidth, kHeight);
  const uint8_t green[] = {0, 255, 0, 255};
  GLuint decoy = 0;
  glGenTextures(1, &decoy);
  glBindTexture(GL_TEXTURE_2D, decoy);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
  glBindTexture(GL_TEXTURE_2D, 0);

  const Frame frame = drawTitle(second);
  EXPECT_GT(firstInk, 20);
  EXPECT_EQ(frame.count(isLit), firstInk);
  EXPECT_EQ(frame.count([](const Rgba& c) { return c.r != c.g; }), 0);
  glDeleteTextures(1, &decoy);
}

}  // namespace
