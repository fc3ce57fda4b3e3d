/*
 * Tests Fbo against one GL context shared by the whole suite, reading GL state back directly
 * rather than trusting Fbo's own getters alone. The four helpers wrap glGet calls that act on
 * whatever is bound to GL_TEXTURE_2D or GL_FRAMEBUFFER, so each test binds the object before
 * querying it. SetUp resets the active unit, the 2D texture binding and the framebuffer binding,
 * so no test depends on what an earlier one left bound. Failures are checked as exceptions:
 * FboException for targets that cannot be made, std::out_of_range for a missing attachment, and
 * std::logic_error for an empty Fbo.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "GlContext.h"
#include "gl/Fbo.h"

namespace {

using fw::Area;
using fw::gl::Fbo;
using fw::gl::FboException;
using fw::gl::Texture;

// The 0 initialiser is what comes back if the query writes nothing, so a failed query reads as 0,
// not garbage.
GLint integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

GLint textureParameter(GLenum name) {
  GLint value = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
  return value;
}

// Level 0 is the only level checked, since the width, height and internal format of the Fbo
// textures are read there.
GLint levelParameter(GLenum name) {
  GLint value = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
  return value;
}

// GL_TEXTURE means a texture sits at that attachment point and GL_NONE means nothing does; the
// framebuffer asked about is the one bound to GL_FRAMEBUFFER.
GLint attachmentType(GLenum attachment) {
  GLint type = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  return type;
}

// One context for the suite (making one takes a while); each test starts from GL's defaults
// for the state these tests touch.
class FboTest : public testing::Test {
 protected:
  // Creating the context once keeps suite time down; every Fbo in these tests lives in this one
  // context.
  static void SetUpTestSuite() { sContext = std::make_unique<GlContext>(64, 64); }
  static void TearDownTestSuite() { sContext.reset(); }
  // Fixed-function texturing is disabled too, so a test that draws or binds starts from GL's
  // defaults.
  void SetUp() override {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // An inline static member needs no definition outside the class.
  static inline std::unique_ptr<GlContext> sContext;
};

TEST_F(FboTest, HasAnRgba8ColourAndA24BitDepthTextureOfItsSize) {
  struct Size {
    int width, height;
  };
  // 1 x 1 is the smallest legal size, and 300 x 7 is non-square with a width that is not a power
  // of two, so swapped or rounded dimensions would show.
  for (const Size& size : {Size{64, 48}, Size{1, 1}, Size{300, 7}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    Fbo::Format format;
    format.setSamples(0);
    Fbo fbo(size.width, size.height, format);
    EXPECT_EQ(fbo.getWidth(), size.width);
    EXPECT_EQ(fbo.getHeight(), size.height);
    EXPECT_EQ(fbo.getBounds(), Area(0, 0, size.width, size.height));

    struct Attachment {
      Texture& texture;
      GLint internalFormat;
    };
    // Attachment holds a reference, which is valid because fbo outlives the loop; both attachments
    // must share the same clamp and linear filtering.
    for (const Attachment& a : {Attachment{fbo.getTexture(0), GL_RGBA8},
                                Attachment{fbo.getDepthTexture(), GL_DEPTH_COMPONENT24}}) {
      glBindTexture(GL_TEXTURE_2D, a.texture.getId());
      EXPECT_EQ(a.texture.getInternalFormat(), a.internalFormat);
      EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), a.internalFormat);
      EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), size.width);
      EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), size.height);
      EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
      EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
      EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
      EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, fbo.getDepthTexture().getId());
    // At least 24, because a driver may give more depth bits than were asked for.
    EXPECT_GE(levelParameter(GL_TEXTURE_DEPTH_SIZE), 24);

    // The attachment queries below read GL_FRAMEBUFFER, so the Fbo must be bound first.
    fbo.bindFramebuffer();
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER),
              static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(attachmentType(GL_COLOR_ATTACHMENT0), GL_TEXTURE);
    EXPECT_EQ(attachmentType(GL_DEPTH_ATTACHMENT), GL_TEXTURE);
    // No stencil attachment: the depth texture is depth-only, not a packed depth-stencil format.
    EXPECT_EQ(attachmentType(GL_STENCIL_ATTACHMENT), GL_NONE);
    EXPECT_EQ(integer(GL_SAMPLES), 0);
    Fbo::unbindFramebuffer();
    // GL error flags persist until they are read, so this one check covers every call made for the
    // current size.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(FboTest, RendersIntoItsTexturesAndUnbindsToTheWindow) {
  Fbo fbo(16, 8);
  fbo.bindFramebuffer();
  EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), integer(GL_READ_FRAMEBUFFER_BINDING));
  EXPECT_NE(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
  glViewport(0, 0, 16, 8);
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glClearDepth(0.5);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  float depth = 0;
  // Reads one depth value from inside the 16 x 8 target to confirm that the clear depth of 0.5
  // landed in the depth texture.
  glReadPixels(3, 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_NEAR(depth, 0.5f, 1e-5f);
  Fbo::unbindFramebuffer();
  EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
  EXPECT_EQ(integer(GL_READ_FRAMEBUFFER_BINDING), 0);

  glBindTexture(GL_TEXTURE_2D, fbo.getTexture(0).getId());
  // 16 x 8 texels at 4 bytes each gives 512 bytes.
  std::vector<uint8_t> pixels(16 * 8 * 4);
  // With alignment 1 the rows come back tightly packed, whatever packing was left set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Expected bytes come from the clear colour scaled by 255: 0.25 gives 63.75, so 64; 0.5 gives
    // 127.5, so 127 or 128; 0.75 gives 191.25, so 191. The tolerance of 1 absorbs the rounding.
    ASSERT_NEAR(pixels[i], 64, 1) << "pixel " << i / 4;
    ASSERT_NEAR(pixels[i + 1], 128, 1);
    ASSERT_NEAR(pixels[i + 2], 191, 1);
    ASSERT_EQ(pixels[i + 3], 255);
  }
}

TEST_F(FboTest, ConstructionLeavesTheBindingsItFound) {
  Fbo other(4, 4);
  other.bindFramebuffer();
  GLuint texture = 0;
  // A fresh texture name makes its binding distinguishable from a reset to 0.
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLint otherId = integer(GL_DRAW_FRAMEBUFFER_BINDING);

  // Built while another framebuffer and texture are bound, so any binding the constructor leaves
  // behind would show in the checks below.
  const Fbo fbo(8, 8);
  EXPECT_EQ(integer(GL_DRAW_FRAMEBUFFER_BINDING), otherId);
  EXPECT_EQ(integer(GL_READ_FRAMEBUFFER_BINDING), otherId);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
  Fbo::unbindFramebuffer();
  glDeleteTextures(1, &texture);
}

// Texture copies share one underlying state, so a flag set through a copy is seen through the Fbo,
// and the GL id is the same.
TEST_F(FboTest, ColourTextureHandleIsSharedWithTheFrameBuffer) {
  Fbo fbo(8, 8);
  Texture copy = fbo.getTexture(0);
  copy.setFlipped(true);
  EXPECT_TRUE(fbo.getTexture(0).isFlipped());
  EXPECT_EQ(copy.getId(), fbo.getTexture(0).getId());
  // sameFbo stays alive while the flag is changed through fbo, and the earlier Texture copy still
  // sees the change.
  const Fbo sameFbo = fbo;
  fbo.getTexture(0).setFlipped(false);
  EXPECT_FALSE(copy.isFlipped());
}

TEST_F(FboTest, ReplacingTheFrameBufferReleasesItButNotTexturesStillHeld) {
  Fbo fbo(8, 8);
  fbo.bindFramebuffer();
  // The framebuffer name is taken from the binding, because the test reads it only through GL
  // state.
  const GLint framebuffer = integer(GL_DRAW_FRAMEBUFFER_BINDING);
  Fbo::unbindFramebuffer();
  const Texture colour = fbo.getTexture(0);
  const GLuint depth = fbo.getDepthTexture().getId();
  // Assigning a new Fbo releases the old framebuffer and depth texture; the colour texture is
  // still held by colour, so it survives.
  fbo = Fbo(16, 16);
  EXPECT_FALSE(glIsFramebuffer(static_cast<GLuint>(framebuffer)));
  EXPECT_FALSE(glIsTexture(depth));
  EXPECT_TRUE(glIsTexture(colour.getId()));
  EXPECT_EQ(fbo.getBounds(), Area(0, 0, 16, 16));
}

TEST_F(FboTest, BindTextureUsesTheGivenUnitAndUnbindTextureTheActiveOne) {
  Fbo fbo(8, 8);
  glBindTexture(GL_TEXTURE_2D, 0);
  fbo.bindTexture(1, 0);
  // After binding on unit 1, the active unit is back to GL_TEXTURE0.
  EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  glActiveTexture(GL_TEXTURE1);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(fbo.getTexture(0).getId()));
  // Unbinds on unit 1 because unit 1 is now active, not because of the unit used when binding.
  fbo.unbindTexture();
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);
  glActiveTexture(GL_TEXTURE0);
  // With no arguments, attachment 0 is bound on the active unit.
  fbo.bindTexture();
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), static_cast<GLint>(fbo.getTexture(0).getId()));
}

TEST_F(FboTest, RaisesForSizesAndFormatsItCannotMake) {
  const GLint maxSize = integer(GL_MAX_TEXTURE_SIZE);
  struct Size {
    int width, height;
  };
  // Zero, negative and one-past-GL_MAX_TEXTURE_SIZE dimensions must each throw.
  for (const Size& size :
       {Size{0, 10}, Size{10, 0}, Size{0, 0}, Size{-1, 5}, Size{5, -3}, Size{maxSize + 1, 1}}) {
    EXPECT_THROW(Fbo(size.width, size.height), FboException) << size.width << " x " << size.height;
  }
  Fbo::Format multisampled;
  multisampled.setSamples(4);
  // Multisampled and coverage-sampled formats are rejected with the same exception type.
  EXPECT_THROW(Fbo(8, 8, multisampled), FboException);
  Fbo::Format coverage;
  coverage.setCoverageSamples(8);
  EXPECT_THROW(Fbo(8, 8, coverage), FboException);
  // Failed constructions leave no GL error pending.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FboTest, AsksForAttachmentsItHasOnly) {
  Fbo fbo(8, 8);
  // An index past the single colour attachment gives std::out_of_range, which is distinct from the
  // std::logic_error of an empty Fbo below.
  EXPECT_THROW(fbo.getTexture(1), std::out_of_range);
  EXPECT_THROW(fbo.bindTexture(0, 1), std::out_of_range);
  // A default-constructed Fbo converts to false, has zero bounds, and throws when used.
  Fbo empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.getBounds(), Area(0, 0, 0, 0));
  EXPECT_THROW(empty.getTexture(0), std::logic_error);
  EXPECT_THROW(empty.bindFramebuffer(), std::logic_error);
}

}  // namespace
