// Solid circles, spheres and lines: the segment rule, covered pixels, and the attributes
// that lighting and texturing read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GlContext.h"
#include "draw_test_frame.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"

namespace {

using fw::Vec2f;
using fw::Vec3f;
namespace gl = fw::gl;
using namespace colors;

// One 64 x 64 context serves the whole suite, so SetUp resets the GL state these tests change
// before each test.
class DrawShapesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(64, 64); }
  static void TearDownTestSuite() { delete context; }
  static GlContext* context;

  void SetUp() override {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // One unit per pixel with the origin at the top-left, the same addressing Frame::at uses, so
    // expected boxes read as drawing coordinates.
    gl::setMatricesWindow({64, 64});
  }

  // One unit per pixel, y up, and room in depth for a sphere; +z faces the viewer.
  static void orthoWithDepth() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Depth from -100 to 100 keeps all of a radius-20 sphere at z = 0 inside the clip volume; with
    // y up, a pixel near the frame's top lies at larger y.
    glOrtho(0, 64, 0, 64, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
};
GlContext* DrawShapesTest::context = nullptr;

template <typename Drawing>
GLuint trianglesGenerated(Drawing&& drawing) {
  GLuint query = 0;
  glGenQueries(1, &query);
  // Each triangle of a fan counts as one primitive, so the result is the segment count the draw
  // used.
  glBeginQuery(GL_PRIMITIVES_GENERATED, query);
  drawing();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  GLuint count = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
  glDeleteQueries(1, &query);
  return count;
}

struct SegmentCase {
  const char* name;
  float radius;
  int numSegments;
  GLuint triangles;
};

// A fan of n segments is n triangles.
TEST_F(DrawShapesTest, SolidCircleSegmentRule) {
  // With 0 the count is floor(r * 2 pi), raised to at least 2: r = 10 gives 62.83, so 62; r = 0.3
  // gives 1.88, raised to 2; and -3 acts as 0, so r = 5 gives 31.4, so 31.
  const SegmentCase cases[] = {
      {"given count", 5, 7, 7},
      {"0 picks floor(r * 2 pi)", 10, 0, 62},
      {"0 with radius 1", 1, 0, 6},
      {"0 with radius 3, as the particles have", 3, 0, 18},
      // r * 2 pi is 4.99999989 in double but rounds to 5 in float.
      {"0 rounds down in double", 0x1.976fc8p-1f, 0, 4},
      {"0 never gives fewer than 2", 0.3f, 0, 2},
      {"0 with a radius whose rule gives 0", 0.1f, 0, 2},
      {"a given count below 2 is raised to 2", 5, 1, 2},
      {"a negative count is taken as 0", 5, -3, 31},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        trianglesGenerated([&] { gl::drawSolidCircle(Vec2f(32, 32), c.radius, c.numSegments); }),
        c.triangles);
  }
}

struct CircleAreaCase {
  const char* name;
  int numSegments;
  double area;  // of the regular polygon with that many corners on the circle
};

TEST_F(DrawShapesTest, SolidCircleFillsItsPolygon) {
  constexpr double kRadius = 12;
  // Area of the regular n-gon inscribed in a circle of radius 12: n = 4 gives 2 * 144 * sin(pi /
  // 2) = 288, n = 3 about 187, and n = 2 gives sin(pi), about zero.
  const auto polygonArea = [](int n) {
    return n / 2.0 * kRadius * kRadius * std::sin(2 * std::numbers::pi / n);
  };
  // Radius 12 with 0 segments picks floor(75.4) = 75, hence polygonArea(75) in the first row.
  const CircleAreaCase cases[] = {
      {"automatic, 75 segments", 0, polygonArea(75)},
      {"triangle", 3, polygonArea(3)},
      {"square", 4, polygonArea(4)},
      {"two segments enclose nothing", 2, 0},
  };
  for (const CircleAreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::drawSolidCircle(Vec2f(32, 32), static_cast<float>(kRadius), c.numSegments);
    // The slack grows with the area for edge pixels and keeps 4 pixels, which is all the
    // two-segment case gets.
    EXPECT_NEAR(Frame(*context).count(isLit), c.area, 0.04 * c.area + 4);
  }
}

TEST_F(DrawShapesTest, SolidCircleIsCentredOnItsCentre) {
  // Default segment count; radius 10 about (20, 40) spans x 10 to 30 and y 30 to 50, within a
  // pixel.
  gl::drawSolidCircle(Vec2f(20, 40), 10);
  const PixelBox box = Frame(*context).bounds(isLit);
  EXPECT_NEAR(box.x1, 10, 1);
  EXPECT_NEAR(box.x2, 30, 1);
  EXPECT_NEAR(box.y1, 30, 1);
  EXPECT_NEAR(box.y2, 50, 1);
}

TEST_F(DrawShapesTest, SphereCoversADiscOfItsRadius) {
  orthoWithDepth();
  gl::drawSphere(Vec3f(32, 32, 0), 20, 50);
  const Frame frame(*context);
  // Seen orthographically the sphere is a disc of pi * 400, about 1257 pixels; 3 percent allows
  // about 38 pixels.
  EXPECT_NEAR(frame.count(isLit), std::numbers::pi * 20 * 20, 0.03 * std::numbers::pi * 400);
  const PixelBox box = frame.bounds(isLit);
  EXPECT_NEAR(box.x1, 12, 1);
  EXPECT_NEAR(box.x2, 52, 1);
  EXPECT_NEAR(box.y1, 12, 1);
  EXPECT_NEAR(box.y2, 52, 1);
}

struct SphereAttributeCase {
  const char* name;
  int x, y;  // window pixel, from the top-left
  Rgba expected;
  int tolerance;
};

// Normals point outwards from the centre; texture u runs left to right across the front and
// v from the north pole (0) to the south pole (1).
TEST_F(DrawShapesTest, SphereNormalsAndTextureCoordinates) {
  // The mapping the fragment shader applies, as a byte: 0 becomes 127.5, rounded to 128, and 1
  // becomes 255.
  const auto channel = [](double v) {
    return static_cast<int>(std::lround((v * 0.5 + 0.5) * 255));
  };
  // Pixels 15 from the centre of a radius-20 sphere: the normal has 0.75 along the offset and
  // sqrt(1 - 0.5625), about 0.66, towards the viewer, so about (223, 128, 212) on the right.
  const double side = 15.0 / 20.0, depth = std::sqrt(1 - side * side);
  // For the texture row, asin(0.75) is about 0.848, so u right of front is about 0.635 and v above
  // it about 0.23, near 162 red and 59 green; blue is 0 because the third component is -1.
  const struct {
    const char* attribute;
    SphereAttributeCase cases[3];
  } programs[] = {
      {"gl_Normal",
       {{"front", 32, 32, {128, 128, 255}, 4},
        {"right", 47, 32, {channel(side), 128, channel(depth)}, 12},
        {"up", 32, 17, {128, channel(side), channel(depth)}, 12}}},
      {"vec3(gl_MultiTexCoord0.st * 2.0 - 1.0, -1.0)",
       {{"front", 32, 32, {128, 128, 0}, 4},
        {"right of front: larger u",
         47,
         32,
         {channel(2 * (0.5 + std::asin(side) / (2 * std::numbers::pi)) - 1), 128, 0},
         12},
        {"above front: smaller v",
         32,
         17,
         {128, channel(2 * (0.5 - std::asin(side) / std::numbers::pi) - 1), 0},
         12}}},
  };
  orthoWithDepth();
  // Without the depth test the back half of the sphere could paint over the front, and the samples
  // would come from the far side.
  glEnable(GL_DEPTH_TEST);
  for (const auto& p : programs) {
    SCOPED_TRACE(p.attribute);
    const GLuint program = makeAttributeProgram(p.attribute);
    glUseProgram(program);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::drawSphere(Vec3f(32, 32, 0), 20, 50);
    glUseProgram(0);
    glDeleteProgram(program);
    const Frame frame(*context);
    for (const SphereAttributeCase& c : p.cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(frame.at(c.x, c.y).near(c.expected, c.tolerance))
          << frame.at(c.x, c.y) << " expected " << c.expected;
    }
  }
  glDisable(GL_DEPTH_TEST);
}

TEST_F(DrawShapesTest, SphereWithoutSegmentsDrawsNothing) {
  orthoWithDepth();
  // Unlike the circle, zero segments is not replaced by an automatic count: nothing is rasterised.
  gl::drawSphere(Vec3f(32, 32, 0), 20, 0);
  EXPECT_EQ(Frame(*context).count(isLit), 0);
}

struct LineCase {
  const char* name;
  Vec3f start, end;
  PixelBox expected;
};

TEST_F(DrawShapesTest, LineCoversThePixelsBetweenItsEnds) {
  // The .5 coordinates put straight lines on pixel centres, so each covers one row or column;
  // boxes are half-open, so 10 to 11 is row 10 alone.
  const LineCase cases[] = {
      {"horizontal", {4, 10.5f, 0}, {28, 10.5f, 0}, {4, 10, 28, 11}},
      {"diagonal", {4, 4, 0}, {28, 28, 0}, {4, 4, 28, 28}},
      {"vertical, drawn upwards", {40.5f, 50, 0}, {40.5f, 20, 0}, {40, 20, 41, 50}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    glClear(GL_COLOR_BUFFER_BIT);
    gl::drawLine(c.start, c.end);
    const Frame frame(*context);
    const PixelBox box = frame.bounds(isLit);
    // A pixel of slack per edge, as line rasterisation may keep or drop an end pixel.
    EXPECT_NEAR(box.x1, c.expected.x1, 1) << box;
    EXPECT_NEAR(box.y1, c.expected.y1, 1) << box;
    EXPECT_NEAR(box.x2, c.expected.x2, 1) << box;
    EXPECT_NEAR(box.y2, c.expected.y2, 1) << box;
    // One pixel per step along the longer axis.
    const int length = std::max(c.expected.x2 - c.expected.x1, c.expected.y2 - c.expected.y1);
    EXPECT_NEAR(frame.count(isLit), length, 1);
  }
}

}  // namespace
