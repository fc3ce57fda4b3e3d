// One character of the block font as a cube of edge 30 per filled cell, in cell units of the
// caller's frame: x grows to the right from -1000, y grows downward from 0.
#include <epoxy/gl.h>

#include <cmath>

#include "BlockFont.h"
#include "QuillmereApp.h"
#include "gl/Draw.h"

using namespace fw;

namespace {

void drawCell(float column, float row, const Vec4f& colour) {
  glColor4f(colour.r, colour.g, colour.b, colour.a);
  gl::drawCube(Vec3f(column * 30 + -1000, -row * 30, 0), Vec3f(30, 30, 30));
  glColor3f(1, 1, 1);
}

}  // namespace

// With e not 0 the rows lie e - d cells apart, each column (e - d) / 5 further down than the
// one to its left, and the glyph is raised by 2 cells; e = d flattens it onto one row.
void QuillmereApp::drawBlockGlyph(float x, float y, char character, double d, double e,
                                  Vec4f colour) {
  const int glyph = blockGlyphRow(character);
  if (glyph == kNoBlockGlyph) return;
  for (int j = 0; j < kBlockGlyphCells; ++j) {
    const float row = static_cast<float>(j / 5);
    const float column = static_cast<float>(j) - row * 5.0f;
    const float cellX = x + column;
    const float cellY = e == 0.0 ? y + row : static_cast<float>(y + (e - d) / 5 * (j + 1) - 2);
    if (isBlockGlyphCellFilled(glyph, j)) drawCell(cellX, cellY, colour);
  }
}

// The same glyphs on whole cells: every position is truncated toward zero. The truncation
// stays in floating point, so a position beyond the range of int cannot overflow.
void QuillmereApp::drawBlockGlyphSnapped(float x, float y, char character, double d, double e,
                                         Vec4f colour) {
  const int glyph = blockGlyphRow(character);
  if (glyph == kNoBlockGlyph) return;
  for (int j = 0; j < kBlockGlyphCells; ++j) {
    const int row = j / 5;
    const int column = j - 5 * row;
    const float cellX = std::trunc(x + static_cast<float>(column));
    float cellY;
    if (e == 0.0) {
      cellY = std::trunc(y + static_cast<float>(row));
    } else {
      const float n = static_cast<float>(std::trunc((e - d) / 5 * (j + 1)));
      cellY = std::trunc(n + y - 2.0f);
    }
    if (isBlockGlyphCellFilled(glyph, j)) drawCell(cellX, cellY, colour);
  }
}
