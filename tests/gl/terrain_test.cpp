// The terrain start-up builds, and the two ground drawings read back from GL: the strips and
// the line grid through feedback mode, the line widths from pixels.
#include "Terrain.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "AppHarness.h"
#include "GlContext.h"
#include "gl/Fbo.h"
#include "gl_feedback.h"

namespace {

using fw::Vec3f;
using fw::Vec4f;
using Grid = std::vector<std::vector<QuillmereApp::TerrainVertice>>;

struct FedVertex {
  Vec3f position;
  Vec4f color;
};

struct Primitive {
  GLint token;
  std::vector<FedVertex> vertices;
};

// Scene extents for the feedback read-back: the whole terrain, and everything smaller. Window
// coordinates come back a few millionths of the range off.
constexpr float kTerrainRange = 30000, kSmallRange = 1000;

// What a drawing call sends down the pipeline, read back through feedback mode with identity
// matrices: positions in scene units within +-range and colours as GL computed them.
template <typename Draw>
std::vector<Primitive> primitivesDrawnBy(Draw&& draw, float range = kSmallRange,
                                         size_t bufferFloats = 1 << 16) {
  std::vector<GLfloat> buffer(bufferFloats);
  const GLint used = feedbackPass(
      [&] {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        draw();
      },
      buffer, GL_3D_COLOR, range, GL_ENABLE_BIT);
  EXPECT_GE(used, 0) << "feedback buffer too small";

  std::vector<Primitive> primitives;
  GLint i = 0;
  const auto vertex = [&] {
    FedVertex v{feedbackToScene(&buffer[i], range),
                Vec4f(buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6])};
    i += 7;
    return v;
  };
  while (i < used) {
    const GLint token = static_cast<GLint>(buffer[i++]);
    Primitive p{token, {}};
    int count = 0;
    if (token == GL_POLYGON_TOKEN)
      count = static_cast<int>(buffer[i++]);
    else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
      count = 2;
    else if (token == GL_POINT_TOKEN)
      count = 1;
    else
      ADD_FAILURE() << "unexpected feedback token " << token;
    for (int v = 0; v < count; ++v) p.vertices.push_back(vertex());
    primitives.push_back(std::move(p));
  }
  return primitives;
}

// The grid of a launched application.
class TerrainStartUp : public SharedAppTest<160, 90> {};

TEST_F(TerrainStartUp, BuildsTheFiveHundredSquareGridOfSeed532) {
  const QuillmereApp& app = harness->app();
  EXPECT_EQ(app.mTerrainRows, 500);
  EXPECT_EQ(app.mTerrainCols, 500);
  EXPECT_EQ(app.mPerlin.getOctaves(), 4);
  EXPECT_EQ(app.mPerlin.getSeed(), 532);
  const Grid expected = makeTerrainGrid(fw::Perlin(4, 532), 500, 500);
  ASSERT_EQ(app.mTerrain.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(app.mTerrain[i].size(), expected[i].size());
    for (size_t j = 0; j < expected[i].size(); ++j) {
      ASSERT_EQ(app.mTerrain[i][j].mPosition, expected[i][j].mPosition) << i << ", " << j;
      ASSERT_EQ(app.mTerrain[i][j].mColor.r, expected[i][j].mColor.r) << i << ", " << j;
    }
  }
}

// Strip s, vertex m: row s + m % 2, column m / 2.
std::pair<int, int> stripVertex(int s, int m) {
  return {s + m % 2, m / 2};
}

std::pair<int, int> gridIndex(const FedVertex& v) {
  return {static_cast<int>(std::lround(v.position.x / 50)),
          static_cast<int>(std::lround(v.position.z / 50))};
}

// A triangle strip of n vertices gives n - 2 triangles, the even ones in strip order and the odd
// ones with the same three vertices, so the whole grid's triangles pin every strip's zig-zag.
TEST_F(TerrainStartUp, TheWholeGridDrawsAsFourHundredNinetyNineZigZagStripsOfAThousandVertices) {
  const Grid& grid = harness->app().mTerrain;
  const std::vector<Primitive> triangles = primitivesDrawnBy(
      [&] { harness->app().drawTerrainStrips(grid, 500, 500); }, kTerrainRange, 12'000'000);
  constexpr int kStrips = 499, kTrianglesPerStrip = 1000 - 2;
  ASSERT_EQ(triangles.size(), static_cast<size_t>(kStrips * kTrianglesPerStrip));
  for (int s = 0; s < kStrips; ++s)
    for (int k = 0; k < kTrianglesPerStrip; ++k) {
      const Primitive& t = triangles[static_cast<size_t>(s * kTrianglesPerStrip + k)];
      ASSERT_EQ(t.token, GL_POLYGON_TOKEN);
      ASSERT_EQ(t.vertices.size(), 3u);
      std::set<std::pair<int, int>> drawn, expected;
      for (int m = 0; m < 3; ++m) {
        const FedVertex& v = t.vertices[static_cast<size_t>(m)];
        const auto [i, j] = gridIndex(v);
        ASSERT_TRUE(i >= 0 && i < 500 && j >= 0 && j < 500) << s << ", " << k;
        const QuillmereApp::TerrainVertice& source =
            grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
        ASSERT_NEAR(v.position.y, source.mPosition.y, 0.2f) << i << ", " << j;
        ASSERT_NEAR(v.color.r, source.mColor.r, 1e-3f) << i << ", " << j;
        ASSERT_NEAR(v.color.g, source.mColor.g, 1e-3f) << i << ", " << j;
        ASSERT_NEAR(v.color.b, source.mColor.b, 1e-3f) << i << ", " << j;
        ASSERT_EQ(v.color.a, 1.0f) << i << ", " << j;
        if (k % 2 == 0) {
          ASSERT_EQ(gridIndex(v), stripVertex(s, k + m)) << "strip " << s << ", " << k;
        }
        drawn.insert(gridIndex(v));
        expected.insert(stripVertex(s, k + m));
      }
      ASSERT_EQ(drawn, expected) << "strip " << s << ", triangle " << k;
    }
}

// The drawing operations on their own, in a plain GL context.
class TerrainDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { context = new GlContext(64, 64); }
  static void TearDownTestSuite() {
    delete context;
    context = nullptr;
  }
  static inline GlContext* context = nullptr;
  QuillmereApp app;
};

// A 3 x 4 grid whose vertex (i, j) lies at (50 i, 10 j, 50 j) with grey 0.1 (i + 1).
Grid smallGrid(std::vector<size_t> rowLengths) {
  Grid grid;
  for (size_t i = 0; i < rowLengths.size(); ++i) {
    grid.emplace_back(rowLengths[i]);
    for (size_t j = 0; j < rowLengths[i]; ++j) {
      const float grey = 0.1f * static_cast<float>(i + 1);
      grid[i][j] = {Vec3f(50.0f * i, 10.0f * j, 50.0f * j), fw::Color(grey, grey, grey)};
    }
  }
  return grid;
}

// Counts beyond the grid draw only what is there: the rows it has, and in each strip the
// columns both its rows hold.
TEST_F(TerrainDrawing, StripsDrawOnlyWhatTheGridHolds) {
  struct Case {
    const char* name;
    std::vector<size_t> rowLengths;
    int rows, cols;
    std::vector<int> trianglesPerStrip;
  };
  const Case cases[] = {
      {"whole grid", {4, 4, 4}, 3, 4, {6, 6}},
      {"first two rows", {4, 4, 4}, 2, 4, {6}},
      {"two columns", {4, 4, 4}, 3, 2, {2, 2}},
      {"one column", {4, 4, 4}, 3, 1, {}},
      {"one row", {4, 4, 4}, 1, 4, {}},
      {"no rows", {4, 4, 4}, 0, 4, {}},
      {"negative rows", {4, 4, 4}, -2, 4, {}},
      {"no columns", {4, 4, 4}, 3, 0, {}},
      {"counts beyond the grid", {4, 4, 4}, 10, 10, {6, 6}},
      {"a short middle row", {4, 2, 4}, 3, 4, {2, 2}},
      {"an empty grid", {}, 5, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Grid grid = smallGrid(c.rowLengths);
    const std::vector<Primitive> triangles =
        primitivesDrawnBy([&] { app.drawTerrainStrips(grid, c.rows, c.cols); });
    size_t expectedTotal = 0;
    for (int n : c.trianglesPerStrip) expectedTotal += static_cast<size_t>(n);
    ASSERT_EQ(triangles.size(), expectedTotal);
    size_t next = 0;
    for (size_t s = 0; s < c.trianglesPerStrip.size(); ++s)
      for (int k = 0; k < c.trianglesPerStrip[s]; ++k, ++next) {
        for (const FedVertex& v : triangles[next].vertices) {
          const auto [i, j] = gridIndex(v);
          EXPECT_TRUE(i == static_cast<int>(s) || i == static_cast<int>(s) + 1);
          EXPECT_NEAR(v.position.y, 10.0f * j, 0.02f);
          EXPECT_NEAR(v.color.r, 0.1f * (i + 1), 1e-3f);
          EXPECT_EQ(v.color.a, 1.0f);
        }
      }
  }
}

TEST_F(TerrainDrawing, StripsLeaveBothClientArraysOffEvenWhenNothingIsDrawn) {
  const Grid grid = smallGrid({4, 4, 4});
  for (int rows : {0, 1, 3}) {
    SCOPED_TRACE(rows);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    app.drawTerrainStrips(grid, rows, 4);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
  }
}

void expectCurrentColor(float r, float g, float b, float a) {
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], r);
  EXPECT_FLOAT_EQ(c[1], g);
  EXPECT_FLOAT_EQ(c[2], b);
  EXPECT_FLOAT_EQ(c[3], a);
}

TEST_F(TerrainDrawing, StripsLeaveTheCurrentColourWhite) {
  const Grid grid = smallGrid({4, 4, 4});
  glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
  app.drawTerrainStrips(grid, 3, 4);
  expectCurrentColor(1, 1, 1, 1);
}

struct Line {
  Vec3f from, to;
  Vec4f color;
};

// Positions come back divided by shrink, so that far lines stay within the read-back range.
std::vector<Line> linesDrawnBy(float size, float step, float shrink = 1) {
  std::vector<Line> lines;
  for (const Primitive& p : primitivesDrawnBy([&] {
         glScalef(1 / shrink, 1 / shrink, 1 / shrink);
         QuillmereApp().drawGroundGrid(size, step);
       })) {
    EXPECT_TRUE(p.token == GL_LINE_TOKEN || p.token == GL_LINE_RESET_TOKEN) << p.token;
    if (p.vertices.size() == 2)
      lines.push_back({p.vertices[0].position, p.vertices[1].position, p.vertices[0].color});
  }
  return lines;
}

void expectLine(const Line& line, const Vec3f& from, const Vec3f& to, float grey) {
  EXPECT_NEAR(line.from.x, from.x, 0.02f);
  EXPECT_NEAR(line.from.y, from.y, 0.02f);
  EXPECT_NEAR(line.from.z, from.z, 0.02f);
  EXPECT_NEAR(line.to.x, to.x, 0.02f);
  EXPECT_NEAR(line.to.y, to.y, 0.02f);
  EXPECT_NEAR(line.to.z, to.z, 0.02f);
  EXPECT_NEAR(line.color.r, grey, 1e-3f);
  EXPECT_NEAR(line.color.g, grey, 1e-3f);
  EXPECT_NEAR(line.color.b, grey, 1e-3f);
  EXPECT_EQ(line.color.a, 1.0f);
}

TEST_F(TerrainDrawing, GroundGridDrawsTwentyOneGreyLinesEachWayThenTheWhiteAxes) {
  const std::vector<Line> lines = linesDrawnBy(100, 10);
  ASSERT_EQ(lines.size(), 2u * 21 + 2);
  for (int k = 0; k < 21; ++k) {
    SCOPED_TRACE(k);
    const float x = -100.0f + 10.0f * k;
    expectLine(lines[2 * k], Vec3f(x, 0, -100), Vec3f(x, 0, 100), 0.7f);
    expectLine(lines[2 * k + 1], Vec3f(-100, 0, x), Vec3f(100, 0, x), 0.7f);
  }
  expectLine(lines[42], Vec3f(0, 0, -100), Vec3f(0, 0, 100), 1);
  expectLine(lines[43], Vec3f(-100, 0, 0), Vec3f(100, 0, 0), 1);
}

TEST_F(TerrainDrawing, GroundGridWithoutRoomOrStepDrawsOnlyTheAxes) {
  struct Case {
    const char* name;
    float size, step;
  };
  const Case cases[] = {
      {"negative size", -50, 10},
      {"zero step", 50, 0},
      {"negative step", 50, -5},
      {"step not a number", 50, std::numeric_limits<float>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Line> lines = linesDrawnBy(c.size, c.step);
    ASSERT_EQ(lines.size(), 2u);
    expectLine(lines[0], Vec3f(0, 0, -c.size), Vec3f(0, 0, c.size), 1);
    expectLine(lines[1], Vec3f(-c.size, 0, 0), Vec3f(c.size, 0, 0), 1);
  }
}

// A step lost in the float precision of x would leave it where it is for ever.
TEST_F(TerrainDrawing, GroundGridStopsWhereAStepNoLongerMovesX) {
  const std::vector<Line> lines = linesDrawnBy(1e9f, 1, 1e7f);
  ASSERT_EQ(lines.size(), 4u);
  expectLine(lines[0], Vec3f(-100, 0, -100), Vec3f(-100, 0, 100), 0.7f);
  expectLine(lines[1], Vec3f(-100, 0, -100), Vec3f(100, 0, -100), 0.7f);
  expectLine(lines[2], Vec3f(0, 0, -100), Vec3f(0, 0, 100), 1);
  expectLine(lines[3], Vec3f(-100, 0, 0), Vec3f(100, 0, 0), 1);
}

TEST_F(TerrainDrawing, GroundGridOfNoFiniteSizeDrawsNothing) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (float size : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(linesDrawnBy(size, 10).empty());
  }
}

TEST_F(TerrainDrawing, GroundGridLeavesLineWidthTwoAndWhite) {
  glLineWidth(5);
  glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
  app.drawGroundGrid(100, 10);
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(width, 2.0f);
  expectCurrentColor(1, 1, 1, 1);
}

// The runs of lit pixels along one row: width and red value of each.
std::vector<std::pair<int, int>> runsAlongRow(const std::vector<uint8_t>& rgba, int width, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < width;) {
    const int red = rgba[(static_cast<size_t>(y) * width + x) * 4];
    if (red < 40) {
      ++x;
      continue;
    }
    int end = x;
    while (end < width && rgba[(static_cast<size_t>(y) * width + end) * 4] == red) ++end;
    runs.emplace_back(end - x, red);
    x = end;
  }
  return runs;
}

// Seen from above on a frame buffer of one pixel per unit: the grey lines keep the width in
// force when the drawing starts, the axes are 2 pixels wide.
TEST_F(TerrainDrawing, GroundGridGreyLinesKeepTheIncomingWidthAndTheAxesAreTwoPixels) {
  constexpr int kSide = 240;
  fw::gl::Fbo target(kSide, kSide);
  target.bindFramebuffer();
  glPushAttrib(GL_VIEWPORT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glViewport(0, 0, kSide, kSide);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-120, 120, -120, 120, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRotatef(90, 1, 0, 0);  // the ground plane faces the viewer, z downwards on screen
  glLineWidth(3);
  // Lines at -100, -70, ..., 80: none on an axis.
  app.drawGroundGrid(100, 30);
  std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  fw::gl::Fbo::unbindFramebuffer();

  // A row between grey lines and away from the horizontal axis: 7 grey verticals and one axis.
  const std::vector<std::pair<int, int>> runs = runsAlongRow(rgba, kSide, 120 + 35);
  ASSERT_EQ(runs.size(), 8u);
  for (size_t k = 0; k < runs.size(); ++k) {
    SCOPED_TRACE(k);
    const bool axis = k == 4;
    EXPECT_EQ(runs[k].first, axis ? 2 : 3);
    if (axis)
      EXPECT_EQ(runs[k].second, 255);
    else
      EXPECT_NEAR(runs[k].second, 0.7 * 255, 1);
  }
}

}  // namespace
