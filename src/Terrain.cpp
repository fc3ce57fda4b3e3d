// The terrain grid built at start-up, and the two ways of drawing the ground: the grid as
// coloured triangle strips and a square reference grid of lines with its two axes. The demo
// keeps the grid but draws neither.
#include "Terrain.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "gl/Draw.h"
#include "math/LinearMap.h"

using namespace fw;

using TerrainGrid = std::vector<std::vector<QuillmereApp::TerrainVertice>>;

TerrainGrid makeTerrainGrid(const Perlin& perlin, int rows, int cols) {
  constexpr float kSpacing = 50;
  TerrainGrid grid(static_cast<size_t>(std::max(rows, 0)));
  for (int i = 0; i < rows; ++i) {
    std::vector<QuillmereApp::TerrainVertice>& row = grid[static_cast<size_t>(i)];
    row.resize(static_cast<size_t>(std::max(cols, 0)));
    for (int j = 0; j < cols; ++j) {
      const float x = static_cast<float>(i) * kSpacing;
      const float z = static_cast<float>(j) * kSpacing;
      // The field is sampled with x scaled in float and z scaled in double.
      const float height = 100.0f * perlin.noise(x * 0.01f, static_cast<float>(z * 0.01));
      const float grey = lmap(height, -100.0f, 100.0f, 0.0f, 1.0f);
      row[static_cast<size_t>(j)] = {Vec3f(x, height, z), Color(grey, grey, grey)};
    }
  }
  return grid;
}

void QuillmereApp::buildTerrain() {
  mTerrainRows = 500;
  mTerrainCols = 500;
  mTerrain = makeTerrainGrid(mPerlin, mTerrainRows, mTerrainCols);
}

// Strip i zig-zags between rows i and i + 1. Counts beyond the grid draw only what it has: the
// rows there are, and in each strip the columns that both of its rows hold.
void QuillmereApp::drawTerrainStrips(const TerrainGrid& grid, int rows, int cols) {
  static_assert(sizeof(Vec3f) == 3 * sizeof(float), "positions are passed tightly packed");
  static_assert(sizeof(ColorA) == 4 * sizeof(float), "colours are passed tightly packed");
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  const size_t rowCount = std::min(static_cast<size_t>(std::max(rows, 0)), grid.size());
  const size_t colLimit = static_cast<size_t>(std::max(cols, 0));
  for (size_t i = 0; i + 1 < rowCount; ++i) {
    const std::vector<TerrainVertice>& near = grid[i];
    const std::vector<TerrainVertice>& far = grid[i + 1];
    const size_t colCount = std::min({colLimit, near.size(), far.size()});
    if (colCount == 0) continue;
    std::vector<Vec3f> positions;
    std::vector<ColorA> colors;
    positions.reserve(2 * colCount);
    colors.reserve(2 * colCount);
    for (size_t j = 0; j < colCount; ++j) {
      positions.push_back(near[j].mPosition);
      positions.push_back(far[j].mPosition);
      colors.emplace_back(near[j].mColor, 1.0f);
      colors.emplace_back(far[j].mColor, 1.0f);
    }
    glColor3f(1, 1, 1);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glColorPointer(4, GL_FLOAT, 0, colors.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(positions.size()));
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  // Drawing from a colour array leaves the current colour undefined; the next element expects
  // white.
  glColor3f(1, 1, 1);
}

// The grey lines take the line width in force; the axes are drawn 2 wide, which stays set, as
// does the white. A step of 0 or below (or NaN) draws no grey line, a step lost in the float
// precision of x stops the walk where it sticks, and a size that is not finite draws no line at
// all.
void QuillmereApp::drawGroundGrid(float size, float step) {
  const bool finite = std::isfinite(size);
  gl::color(Color(0.7f, 0.7f, 0.7f));
  if (finite && step > 0) {
    for (float x = -size; x <= size;) {
      gl::drawLine(Vec3f(x, 0, -size), Vec3f(x, 0, size));
      gl::drawLine(Vec3f(-size, 0, x), Vec3f(size, 0, x));
      const float next = x + step;
      if (next == x) break;
      x = next;
    }
  }
  glLineWidth(2);
  gl::color(Color::white());
  if (!finite) return;
  gl::drawLine(Vec3f(0, 0, -size), Vec3f(0, 0, size));
  gl::drawLine(Vec3f(-size, 0, 0), Vec3f(size, 0, 0));
}
