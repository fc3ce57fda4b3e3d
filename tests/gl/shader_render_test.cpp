// What the two programs the demo draws with put on screen: the bloom blit and the Phong
// lighting of the city, rendered with the embedded sources and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "GlContext.h"
#include "gl/GlslProg.h"
#include "resources/Resources.h"

namespace {

using fw::gl::GlslProg;
using Rgba = std::array<float, 4>;

GlslProg buildProgram(int vertex, const char* vertexFile, int fragment, const char* fragmentFile) {
  return GlslProg(fw::loadResource(std::string("../resources/") + vertexFile, vertex, "SHA"),
                  fw::loadResource(std::string("../resources/") + fragmentFile, fragment, "SHA"));
}

// A texture bound to unit 0, clamped at its edges like the scene frame buffer's texture.
class Texture {
 public:
  Texture(int width, int height, GLenum internalFormat, GLenum type, const void* pixels,
          GLint filter) {
    glGenTextures(1, &mId);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GL_RGBA, type, pixels);
  }
  ~Texture() { glDeleteTextures(1, &mId); }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 private:
  GLuint mId = 0;
};

Texture uniformByteTexture(uint8_t grey) {
  const std::array<uint8_t, 4> texel = {grey, grey, grey, grey};
  return Texture(1, 1, GL_RGBA8, GL_UNSIGNED_BYTE, texel.data(), GL_LINEAR);
}

Texture uniformFloatTexture(const Rgba& texel) {
  return Texture(1, 1, GL_RGBA32F, GL_FLOAT, texel.data(), GL_NEAREST);
}

// An unclamped colour target, so values above 1 can be read. Leaves the sampled texture
// bound.
class FloatTarget {
 public:
  FloatTarget(int width, int height) : mWidth(width), mHeight(height) {
    GLint sampled = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &sampled);
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glGenFramebuffers(1, &mFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, mFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sampled));
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  ~FloatTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mFbo);
    glDeleteTextures(1, &mTexture);
  }
  FloatTarget(const FloatTarget&) = delete;
  FloatTarget& operator=(const FloatTarget&) = delete;

  bool complete() const {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Rows bottom to top, as GL stores them.
  std::vector<Rgba> read() const {
    std::vector<Rgba> pixels(static_cast<size_t>(mWidth) * mHeight);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_FLOAT, pixels.data());
    return pixels;
  }
  Rgba at(const std::vector<Rgba>& pixels, int x, int y) const {
    return pixels[static_cast<size_t>(y) * mWidth + x];
  }

 private:
  int mWidth, mHeight;
  GLuint mTexture = 0, mFbo = 0;
};

// The whole view, texture coordinates 0..1 from the lower left, facing the eye.
void drawFullViewQuad(float z) {
  glBegin(GL_QUADS);
  glNormal3f(0, 0, 1);
  glTexCoord2f(0, 0);
  glVertex3f(-1, -1, z);
  glTexCoord2f(1, 0);
  glVertex3f(1, -1, z);
  glTexCoord2f(1, 1);
  glVertex3f(1, 1, z);
  glTexCoord2f(0, 1);
  glVertex3f(-1, 1, z);
  glEnd();
}

class ShaderRenderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;
};

GlContext* ShaderRenderTest::context = nullptr;

// --- Bloom ---

class BloomTest : public ShaderRenderTest {
 protected:
  void drawBloom() const {
    bloom.bind();
    bloom.uniform("bgl_RenderedTexture", 0);
    drawFullViewQuad(0);
    GlslProg::unbind();
  }
  GlslProg bloom = buildProgram(148, "deferred_bloom_vert.glsl", 149, "deferred_bloom_frag.glsl");
};

struct GreyCase {
  uint8_t grey;
  float shown;  // on the window, which clamps to 1
};

TEST_F(BloomTest, UniformGreyFieldsBrightenByTheSquaredSum) {
  const GreyCase cases[] = {{0, 0.0f}, {51, 0.269f}, {102, 0.607f}, {153, 0.989f}, {255, 1.0f}};
  for (const GreyCase& c : cases) {
    SCOPED_TRACE("grey " + std::to_string(c.grey));
    const Texture field = uniformByteTexture(c.grey);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, context->width(), context->height());
    drawBloom();
    const std::vector<uint8_t> pixels = context->readPixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
      for (size_t channel = 0; channel < 3; ++channel)
        ASSERT_NEAR(pixels[i + channel] / 255.0f, c.shown, 1.5f / 255) << "pixel " << i / 4;
  }
}

struct FactorCase {
  Rgba texel;
  float factor;
};

TEST_F(BloomTest, FactorFollowsTheCentreTexelsRedAlone) {
  const FactorCase cases[] = {
      {{0.2f, 0.0f, 0.0f, 1.0f}, 0.012f},  {{0.29f, 0.0f, 0.0f, 1.0f}, 0.012f},
      {{0.3f, 0.0f, 0.0f, 1.0f}, 0.009f},  {{0.4f, 0.0f, 0.0f, 1.0f}, 0.009f},
      {{0.49f, 0.0f, 0.0f, 1.0f}, 0.009f}, {{0.5f, 0.0f, 0.0f, 1.0f}, 0.0075f},
      {{0.6f, 0.0f, 0.0f, 1.0f}, 0.0075f}, {{0.2f, 0.9f, 0.9f, 1.0f}, 0.012f},
      {{0.0f, 1.0f, 1.0f, 0.0f}, 0.012f},  {{0.6f, 0.0f, 0.0f, 0.0f}, 0.0075f},
  };
  const FloatTarget target(16, 16);
  ASSERT_TRUE(target.complete());
  for (const FactorCase& c : cases) {
    SCOPED_TRACE("texel " + std::to_string(c.texel[0]) + " " + std::to_string(c.texel[1]) + " " +
                 std::to_string(c.texel[2]) + " " + std::to_string(c.texel[3]));
    const Texture field = uniformFloatTexture(c.texel);
    drawBloom();
    const Rgba shown = target.at(target.read(), 8, 8);
    // 48 taps of a quarter each: the sum over a uniform field is 12 times the texel.
    for (size_t channel = 0; channel < 4; ++channel) {
      const float sum = 12 * c.texel[channel];
      EXPECT_NEAR(shown[channel], sum * sum * c.factor + c.texel[channel], 1e-4f)
          << "channel " << channel;
    }
  }
}

TEST_F(BloomTest, KernelIsEightRowsBySixColumnsOffCentre) {
  // 250 texels per unit: each 0.004 step of the kernel is exactly one texel.
  constexpr int kSize = 250;
  constexpr int kBright = 125;
  std::vector<Rgba> texels(kSize * kSize, Rgba{0, 0, 0, 0});
  texels[kBright * kSize + kBright] = {40, 0, 0, 0};
  const Texture dark(kSize, kSize, GL_RGBA32F, GL_FLOAT, texels.data(), GL_LINEAR);
  const FloatTarget target(kSize, kSize);
  ASSERT_TRUE(target.complete());
  drawBloom();
  const std::vector<Rgba> pixels = target.read();

  // Output pixel (x, y) reads texels (x + j, y + i) for j in -3..2 and i in -4..3, so the
  // bright texel reaches x in 123..128 and y in 122..129.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool reached =
          x >= kBright - 2 && x <= kBright + 3 && y >= kBright - 3 && y <= kBright + 4;
      const float red = target.at(pixels, x, y)[0];
      if (x == kBright && y == kBright)
        ASSERT_NEAR(red, 10 * 10 * 0.0075f + 40, 1e-3f);
      else if (reached)
        ASSERT_NEAR(red, 10 * 10 * 0.012f, 1e-3f) << x << "," << y;
      else
        ASSERT_LT(red, 1e-3f) << x << "," << y;
    }
  }
}

// --- Phong ---

class PhongTest : public ShaderRenderTest {
 protected:
  static constexpr int kSize = 64;
  // The quad lies in front of the eye: at z = 0 the view vector would lie in its plane.
  static constexpr float kQuadZ = -0.5f;

  std::vector<Rgba> render(const Rgba& texel, int numLights, const Rgba& tranparency) const {
    const FloatTarget target(kSize, kSize);
    EXPECT_TRUE(target.complete());
    const Texture map = uniformFloatTexture(texel);
    phong.bind();
    phong.uniform("numLights", numLights);
    phong.uniform("tex0", 0);
    phong.uniform("tranparency",
                  fw::Vec4f(tranparency[0], tranparency[1], tranparency[2], tranparency[3]));
    drawFullViewQuad(kQuadZ);
    GlslProg::unbind();
    return target.read();
  }

  // The eye-space point under pixel (x, y), with identity matrices.
  static fw::Vec3f eyePoint(int x, int y) {
    return {(x + 0.5f) * 2 / kSize - 1, (y + 0.5f) * 2 / kSize - 1, kQuadZ};
  }
  // OpenGL's default light 0 sits at eye-space (0, 0, 1) and is taken as a point.
  static float diffuse(int x, int y) {
    const fw::Vec3f toLight = fw::Vec3f(0, 0, 1) - eyePoint(x, y);
    return toLight.z /
           std::sqrt(toLight.x * toLight.x + toLight.y * toLight.y + toLight.z * toLight.z);
  }

  GlslProg phong = buildProgram(146, "phong_vert.glsl", 147, "phong_frag.glsl");
};

struct PhongCase {
  const char* name;
  Rgba texel;
  int numLights;
  Rgba tranparency;
  Rgba expectedHeadOn;  // where the light meets the surface head-on
};

TEST_F(PhongTest, DefaultLightAndMaterialHeadOn) {
  const PhongCase cases[] = {
      {"white opaque", {1, 1, 1, 1}, 1, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 3}},
      {"tinted per channel", {1, 1, 1, 1}, 1, {0.5f, 0.25f, 1, 0.25f}, {0.4f, 0.2f, 0.8f, 0.75f}},
      {"texel colour", {1, 0.5f, 0.25f, 1}, 1, {1, 1, 1, 1}, {0.8f, 0.4f, 0.2f, 3}},
      {"transparent texel", {1, 1, 1, 0}, 1, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 2}},
      {"no lights", {1, 1, 1, 1}, 0, {0.5f, 0.25f, 1, 0.25f}, {0, 0, 0, 0.25f}},
  };
  for (const PhongCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Rgba> pixels = render(c.texel, c.numLights, c.tranparency);
    // The pixel nearest the view axis: the light arrives within 0.02 degrees of the normal.
    const Rgba shown = pixels[(kSize / 2) * kSize + kSize / 2];
    for (size_t channel = 0; channel < 4; ++channel)
      EXPECT_NEAR(shown[channel], c.expectedHeadOn[channel], 1e-3f) << "channel " << channel;
  }
}

TEST_F(PhongTest, DiffuseFallsOffAwayFromThePointLight) {
  const std::vector<Rgba> pixels = render({1, 1, 1, 1}, 1, {1, 1, 1, 1});
  const std::array<std::array<int, 2>, 5> probes = {
      {{0, 0}, {63, 63}, {0, 32}, {48, 16}, {20, 40}}};
  for (const auto& [x, y] : probes) {
    const float d = diffuse(x, y);
    const Rgba shown = pixels[static_cast<size_t>(y) * kSize + x];
    for (size_t channel = 0; channel < 3; ++channel)
      EXPECT_NEAR(shown[channel], 0.8f * d, 1e-3f) << x << "," << y << " channel " << channel;
  }
  // A directional light would light the corner as fully as the centre.
  EXPECT_LT(pixels[0][0], 0.6f);
}

}  // namespace
