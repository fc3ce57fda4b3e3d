/*
 * Tests a texture handle that uploads an image, or an empty image of a given size, to a GL 2D
 * texture. It applies a format's wrap, filter, mipmap and internal-format settings and leaves the
 * new texture bound. The query helpers read whatever is bound to GL_TEXTURE_2D on the active unit,
 * so each check runs right after construction or a bind call, before anything rebinds. Copies of a
 * handle share one GL name and one flipped flag, and the name is deleted only when the last copy
 * goes. One context serves the whole suite, and SetUp resets the state these tests change so no
 * test inherits another's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "GlContext.h"
#include "gl/Texture.h"

namespace {

using fw::ImageSource;
using fw::gl::Texture;

GLint boundTexture2d() {
  GLint id = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &id);
  return id;
}

// Reads a parameter of the texture bound on the active unit, not of any particular Texture object.
GLint parameter(GLenum name) {
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

GLint levelParameter(GLint level, GLenum name) {
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
  return value;
}

GLint activeUnit() {
  GLint unit = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  return unit;
}

// Switches units to read another unit's binding, then switches back. This keeps it from disturbing
// the activeUnit checks made after it. previous already holds a GL_TEXTURE0 + n enum, so it can be
// passed back unchanged.
GLint boundOnUnit(GLuint unit) {
  const GLint previous = activeUnit();
  glActiveTexture(GL_TEXTURE0 + unit);
  const GLint id = boundTexture2d();
  glActiveTexture(static_cast<GLenum>(previous));
  return id;
}

// Level 0 of the bound texture, rows as GL stores them, tightly packed.
std::vector<uint8_t> readLevelZero(GLenum format, int width, int height, int channels) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  // Pack alignment 1 makes GL write rows without padding, so a 5-pixel RGB row takes 15 bytes
  // rather than 16. That matches the vector's size and the source's tightly packed bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::vector<uint8_t> pattern(size_t bytes) {
  std::vector<uint8_t> pixels(bytes);
  // Gives 11, 48, 85, 122 and so on, wrapping at 256. Neighbouring bytes differ, so a swapped
  // channel, a skewed row or a flipped image changes the comparison.
  for (size_t i = 0; i < bytes; ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
  return pixels;
}

fw::ImageSourceRef image(int width, int height, int channels) {
  return std::make_shared<ImageSource>(width, height, channels,
                                       pattern(static_cast<size_t>(width) * height * channels));
}

// One context for the suite (making one takes a while); each test starts from GL's defaults
// for the state these tests touch.
class TextureTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { sContext = std::make_unique<GlContext>(64, 64); }
  static void TearDownTestSuite() { sContext.reset(); }
  void SetUp() override {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Restores GL's default of 4, because RestoresTheUnpackAlignmentItFound sets 8 on the shared
    // context.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }

  static inline std::unique_ptr<GlContext> sContext;
};

// internalFormat is what the default format should choose for this channel count. readFormat reads
// level 0 back in the same byte layout as the source.
struct UploadCase {
  const char* name;
  int width, height, channels;
  GLint internalFormat;
  GLenum readFormat;
};

TEST_F(TextureTest, DefaultFormatUploadsTheImageAsIsAndLeavesItBound) {
  // 5 RGB pixels make 15-byte rows, which GL's default 4-byte unpack alignment would skew.
  for (const UploadCase& c : {UploadCase{"rgbOddRows", 5, 3, 3, GL_RGB8, GL_RGB},
                              UploadCase{"rgba", 3, 2, 4, GL_RGBA8, GL_RGBA},
                              UploadCase{"rgbOnePixel", 1, 1, 3, GL_RGB8, GL_RGB}}) {
    SCOPED_TRACE(c.name);
    const fw::ImageSourceRef source = image(c.width, c.height, c.channels);
    const Texture texture(source, Texture::Format());
    // ASSERT returns from the whole test, so a failed upload skips the remaining cases.
    ASSERT_NE(texture.getId(), 0u);
    EXPECT_EQ(boundTexture2d(), static_cast<GLint>(texture.getId()));
    EXPECT_EQ(texture.getTarget(), static_cast<GLenum>(GL_TEXTURE_2D));
    EXPECT_EQ(texture.getWidth(), c.width);
    EXPECT_EQ(texture.getHeight(), c.height);
    EXPECT_EQ(texture.getInternalFormat(), c.internalFormat);
    EXPECT_FALSE(texture.isFlipped());

    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), c.width);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), c.height);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat);
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 0) << "no mipmap levels";
    // Row 0 of the texture (t = 0) is the image's top row.
    EXPECT_EQ(readLevelZero(c.readFormat, c.width, c.height, c.channels), source->getPixels());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(TextureTest, ConstructorWithoutFormatUsesTheDefaultOne) {
  const Texture texture(image(4, 4, 4));
  EXPECT_EQ(boundTexture2d(), static_cast<GLint>(texture.getId()));
  EXPECT_EQ(texture.getInternalFormat(), GL_RGBA8);
  EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
  EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TextureTest, RestoresTheUnpackAlignmentItFound) {
  // 8 differs both from the default 4 and from the 1 that 15-byte rows need. A texture that reset
  // the alignment to a fixed value would therefore fail the check below.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  const fw::ImageSourceRef source = image(5, 3, 3);
  const Texture texture(source, Texture::Format());
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 8);
  // Equal bytes show the upload itself used an alignment that fits the odd rows, despite the 8 it
  // found.
  EXPECT_EQ(readLevelZero(GL_RGB, 5, 3, 3), source->getPixels());
}

TEST_F(TextureTest, AppliesAGivenFormat) {
  Texture::Format format;
  format.wrapS = GL_REPEAT;
  format.wrapT = GL_MIRRORED_REPEAT;
  format.minFilter = GL_NEAREST_MIPMAP_NEAREST;
  format.magFilter = GL_NEAREST;
  format.mipmapping = true;
  format.internalFormat = GL_RGBA8;
  // A 3-channel image with GL_RGBA8 requested shows the given internal format overrides the
  // channel-based choice.
  const Texture texture(image(5, 3, 3), format);
  EXPECT_EQ(texture.getInternalFormat(), GL_RGBA8);
  EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
  EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
  EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_NEAREST);
  EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  // With mipmapping on, width 5 halves to 2 and then to 1, rounding down, so levels 1 and 2 must
  // exist.
  EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 2);
  EXPECT_EQ(levelParameter(2, GL_TEXTURE_WIDTH), 1);
}

TEST_F(TextureTest, ShowsUprightWhenTZeroIsDrawnAtTheTopOfWindowCoordinates) {
  // Top row red, green; bottom row blue, white.
  const auto source = std::make_shared<ImageSource>(
      2, 2, 3, std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  const Texture texture(source, Texture::Format());
  // Nearest filtering makes each quarter of the window one flat texel colour, with no blend across
  // the middle.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom 64 and top 0 put y = 0 at the top of the window, so t = 0 is drawn there.
  glOrtho(0, 64, 64, 0, -1, 1);  // window coordinates: origin top-left, y down
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(1, 0);
  glVertex2f(64, 0);
  glTexCoord2f(1, 1);
  glVertex2f(64, 64);
  glTexCoord2f(0, 1);
  glVertex2f(0, 64);
  glEnd();

  const std::vector<uint8_t> pixels = sContext->readPixels();  // bottom row first
  const auto at = [&pixels](int x, int yFromTop) {
    // readPixels returns rows bottom first, 4 bytes per pixel. For example, yFromTop 8 is stored
    // row 55, starting at byte (55 * 64 + x) * 4.
    const uint8_t* p = pixels.data() + ((63 - yFromTop) * 64 + x) * 4;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // Samples at 8 and 56 sit well inside each 32-pixel quarter, away from the texel boundaries.
  EXPECT_EQ(at(8, 8), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(56, 8), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(at(8, 56), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(56, 56), (std::vector<int>{255, 255, 255}));
}

TEST_F(TextureTest, CopiesShareTheTextureAndItsFlippedFlag) {
  Texture original(image(2, 2, 3), Texture::Format());
  // The copy takes the same GL name; it does not upload a second texture.
  Texture copy = original;
  EXPECT_EQ(copy.getId(), original.getId());
  copy.setFlipped(true);
  EXPECT_TRUE(original.isFlipped());
  original.setFlipped(false);
  EXPECT_FALSE(copy.isFlipped());
  // Called with no argument it sets the flag, as the check through a further copy shows.
  copy.setFlipped();
  EXPECT_TRUE(Texture(original).isFlipped());
}

TEST_F(TextureTest, DeletesTheGlTextureWhenTheLastHandleGoes) {
  Texture original(image(2, 2, 3), Texture::Format());
  const GLuint id = original.getId();
  Texture copy = original;
  // Assigning an empty handle drops original's share. The copy still holds the name, so the
  // texture survives.
  original = Texture();
  EXPECT_TRUE(glIsTexture(id));
  copy = Texture(image(2, 2, 3), Texture::Format());  // replacing releases the old one
  EXPECT_FALSE(glIsTexture(id));
  EXPECT_TRUE(glIsTexture(copy.getId()));
}

TEST_F(TextureTest, BindAndUnbindActOnTheGivenUnitAndKeepTheActiveOne) {
  const Texture texture(image(2, 2, 3), Texture::Format());
  glBindTexture(GL_TEXTURE_2D, 0);
  // Binds on unit 3 while unit 0 stays active, leaving unit 0's binding at the 0 set above.
  texture.bind(3);
  EXPECT_EQ(activeUnit(), GL_TEXTURE0);
  EXPECT_EQ(boundOnUnit(3), static_cast<GLint>(texture.getId()));
  EXPECT_EQ(boundOnUnit(0), 0);
  texture.bind();
  EXPECT_EQ(boundOnUnit(0), static_cast<GLint>(texture.getId()));
  texture.unbind(3);
  EXPECT_EQ(boundOnUnit(3), 0);
  EXPECT_EQ(boundOnUnit(0), static_cast<GLint>(texture.getId()));
  EXPECT_EQ(activeUnit(), GL_TEXTURE0);
}

TEST_F(TextureTest, EnableAndBindEnablesTheTargetWhichUnbindLeavesEnabled) {
  const Texture texture(image(2, 2, 3), Texture::Format());
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  texture.enableAndBind();
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_EQ(boundTexture2d(), static_cast<GLint>(texture.getId()));
  // Clears only the binding; the enable set by enableAndBind stays on.
  texture.unbind(0);
  EXPECT_EQ(boundTexture2d(), 0);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(TextureTest, EmptyHandleReportsNothingAndRefusesToBind) {
  Texture texture;
  // The explicit bool conversion is false for a handle that holds no texture.
  EXPECT_FALSE(texture);
  EXPECT_EQ(texture.getId(), 0u);
  EXPECT_EQ(texture.getWidth(), 0);
  EXPECT_FALSE(texture.isFlipped());
  EXPECT_THROW(texture.bind(0), std::logic_error);
  EXPECT_THROW(texture.unbind(0), std::logic_error);
  EXPECT_THROW(texture.enableAndBind(), std::logic_error);
  EXPECT_THROW(texture.setFlipped(true), std::logic_error);
}

TEST_F(TextureTest, RaisesForImagesGlCannotHold) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // Covers three failing inputs: one pixel wider than GL allows, a null image, and a zero width.
  // Each raises TextureDataExc rather than creating a texture.
  EXPECT_THROW(Texture(image(maxSize + 1, 1, 3), Texture::Format()), fw::gl::TextureDataExc);
  EXPECT_THROW(Texture(fw::ImageSourceRef(), Texture::Format()), fw::gl::TextureDataExc);
  EXPECT_THROW(Texture(0, 4, Texture::Format()), fw::gl::TextureDataExc);
}

TEST_F(TextureTest, EmptyTextureOfASizeDefaultsToRgba8) {
  // With no image there is no channel count to go by, and the default format picks GL_RGBA8.
  const Texture texture(6, 4, Texture::Format());
  EXPECT_EQ(boundTexture2d(), static_cast<GLint>(texture.getId()));
  EXPECT_EQ(texture.getInternalFormat(), GL_RGBA8);
  EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 6);
  EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 4);
}

}  // namespace
