// drawCube: where the box lands, how the texture sits on its faces (upright, mirrored by
// negative sizes), which normals it carries, and that the caller's vertex arrays survive.
#include <gtest/gtest.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "GlContext.h"
#include "draw_test_frame.h"
#include "geometry/Camera.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"

namespace {

using fw::Vec3f;
namespace gl = fw::gl;
using namespace colors;

class DrawCubeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(64, 64); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;

  void SetUp() override {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Looks at the origin from eye, a 45-degree square view.
  static void lookAtOrigin(const Vec3f& eye, const Vec3f& up) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(glm::perspective(glm::radians(45.0f), 1.0f, 1.0f, 1000.0f)));
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(glm::value_ptr(glm::lookAt(eye, Vec3f(0), up)));
  }
};
GlContext* DrawCubeTest::context = nullptr;

struct CoverageCase {
  const char* name;
  Vec3f center, size;
  PixelBox expected;
};

// Seen head-on from (0, 0, 100) with a 60-degree view over 64 pixels, the front face at
// depth 80 hides the sides, so the box covers the front face's projection.
TEST_F(DrawCubeTest, CoversTheProjectionOfItsFrontFace) {
  const CoverageCase cases[] = {
      {"centred cube", {0, 0, 0}, {40, 40, 40}, {18, 18, 46, 46}},
      {"mirrored cube", {0, 0, 0}, {40, -40, 40}, {18, 18, 46, 46}},
      {"wide flat box", {0, 0, 0}, {60, 20, 40}, {11, 25, 53, 39}},
      {"shifted right", {20, 0, 0}, {40, 40, 40}, {32, 18, 60, 46}},
  };
  fw::CameraPersp camera;
  camera.setPerspective(60, 1, 1, 1000);
  camera.setEyePoint({0, 0, 100});
  camera.setCenterOfInterestPoint({0, 0, 0});
  for (const CoverageCase& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::setMatrices(camera);
    gl::drawCube(c.center, c.size);
    const PixelBox box = Frame(*context).bounds(isLit);
    EXPECT_NEAR(box.x1, c.expected.x1, 1) << box;
    EXPECT_NEAR(box.y1, c.expected.y1, 1) << box;
    EXPECT_NEAR(box.x2, c.expected.x2, 1) << box;
    EXPECT_NEAR(box.y2, c.expected.y2, 1) << box;
  }
}

struct FaceView {
  const char* name;
  Vec3f size;
  Vec3f eye, up;
  std::array<Rgba, 4> quadrants;  // top-left, top-right, bottom-left, bottom-right on screen
};

// The nearest face of a box centred on the origin, textured with red, green over blue,
// white, and read at the centres of the face's four quadrants.
TEST_F(DrawCubeTest, FacesShowTheTextureUprightUnlessMirrored) {
  const std::array<Rgba, 4> upright{kRed, kGreen, kBlue, kWhite};
  const FaceView views[] = {
      {"+z face from the front", {40, 40, 40}, {0, 0, 100}, {0, 1, 0}, upright},
      {"-z face from behind, half a turn round",
       {40, 40, 40},
       {0, 0, -100},
       {0, 1, 0},
       {kWhite, kBlue, kGreen, kRed}},
      {"+x face from the right", {40, 40, 40}, {100, 0, 0}, {0, 1, 0}, upright},
      {"-x face from the left", {40, 40, 40}, {-100, 0, 0}, {0, 1, 0}, upright},
      {"+y face from above, -z up", {40, 40, 40}, {0, 100, 0}, {0, 0, -1}, upright},
      {"-y face from below, +z up", {40, 40, 40}, {0, -100, 0}, {0, 0, 1}, upright},
      {"negative height flips top to bottom",
       {40, -40, 40},
       {0, 0, 100},
       {0, 1, 0},
       {kBlue, kWhite, kRed, kGreen}},
      {"negative width flips left to right",
       {-40, 40, 40},
       {0, 0, 100},
       {0, 1, 0},
       {kGreen, kRed, kWhite, kBlue}},
      {"negative depth brings the -z face to the front, upside down",
       {40, 40, -40},
       {0, 0, 100},
       {0, 1, 0},
       {kBlue, kWhite, kRed, kGreen}},
      {"negative height and depth, as the slide: upright from the front",
       {40, -40, -40},
       {0, 0, 100},
       {0, 1, 0},
       upright},
  };
  const GLuint texture = makeQuadrantTexture();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  for (const FaceView& v : views) {
    SCOPED_TRACE(v.name);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lookAtOrigin(v.eye, v.up);
    gl::drawCube({0, 0, 0}, v.size);
    const Frame frame(*context);
    EXPECT_EQ(frame.at(22, 22), v.quadrants[0]);
    EXPECT_EQ(frame.at(42, 22), v.quadrants[1]);
    EXPECT_EQ(frame.at(22, 42), v.quadrants[2]);
    EXPECT_EQ(frame.at(42, 42), v.quadrants[3]);
  }
  glDeleteTextures(1, &texture);
}

struct NormalView {
  const char* name;
  Vec3f size;
  Vec3f eye, up;
  Rgba normal;  // the nearest face's normal, mapped from [-1, 1] to [0, 255]
};

// Normals are fixed per face, so mirroring an axis turns that axis's two faces inwards.
TEST_F(DrawCubeTest, NormalsAreFixedPerFace) {
  const NormalView views[] = {
      {"front face", {40, 40, 40}, {0, 0, 100}, {0, 1, 0}, {128, 128, 255}},
      {"top face", {40, 40, 40}, {0, 100, 0}, {0, 0, -1}, {128, 255, 128}},
      {"right face", {40, 40, 40}, {100, 0, 0}, {0, 1, 0}, {255, 128, 128}},
      {"mirrored in y, seen from above", {40, -40, 40}, {0, 100, 0}, {0, 0, -1}, {128, 0, 128}},
      {"mirrored in y, seen from below", {40, -40, 40}, {0, -100, 0}, {0, 0, 1}, {128, 255, 128}},
      {"mirrored in y, front unchanged", {40, -40, 40}, {0, 0, 100}, {0, 1, 0}, {128, 128, 255}},
      {"mirrored in x, seen from the right", {-40, 40, 40}, {100, 0, 0}, {0, 1, 0}, {0, 128, 128}},
      {"mirrored in z, seen from the front", {40, 40, -40}, {0, 0, 100}, {0, 1, 0}, {128, 128, 0}},
  };
  const GLuint program = makeAttributeProgram("gl_Normal");
  glUseProgram(program);
  glEnable(GL_DEPTH_TEST);
  for (const NormalView& v : views) {
    SCOPED_TRACE(v.name);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lookAtOrigin(v.eye, v.up);
    gl::drawCube({0, 0, 0}, v.size);
    const Rgba centre = Frame(*context).at(32, 32);
    EXPECT_TRUE(centre.near(v.normal)) << centre << " expected " << v.normal;
  }
  glUseProgram(0);
  glDeleteProgram(program);
}

// A buffer the caller left bound does not capture the cube's arrays, and the caller's vertex
// arrays, their enables and that binding are as they were afterwards.
TEST_F(DrawCubeTest, LeavesTheCallersVertexArraysAsFound) {
  const float callerVertices[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(callerVertices), callerVertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, callerVertices);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);

  lookAtOrigin({0, 0, 100}, {0, 1, 0});
  gl::drawCube({0, 0, 0}, {40, 40, 40});
  EXPECT_NEAR(Frame(*context).bounds(isLit).x1, 13, 1);

  GLint bound = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), buffer);
  EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  void* pointer = nullptr;
  glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
  EXPECT_EQ(pointer, static_cast<const void*>(callerVertices));

  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDeleteBuffers(1, &buffer);
}

// A colour array the caller left enabled does not tint the cube: it takes the current colour.
TEST_F(DrawCubeTest, DrawsInTheCurrentColourDespiteAnEnabledColourArray) {
  std::array<float, 24 * 3> green{};
  for (size_t i = 1; i < green.size(); i += 3) green[i] = 1;
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(3, GL_FLOAT, 0, green.data());
  glColor3f(1, 0, 0);

  lookAtOrigin({0, 0, 100}, {0, 1, 0});
  gl::drawCube({0, 0, 0}, {40, 40, 40});

  EXPECT_EQ(Frame(*context).at(32, 32), kRed);
  EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
  glDisableClientState(GL_COLOR_ARRAY);
}

}  // namespace
