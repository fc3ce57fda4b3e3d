#pragma once

#include <cstdint>

// The 5 by 5 block font of the texts in the scene: rows 0-25 are a-z, 26-35 the digits, then
// space, '.', ',', '!' and '-'. Cells run row by row from the top, each row left to right.
constexpr int kBlockGlyphCount = 41;
constexpr int kBlockGlyphCells = 25;
extern const int32_t gBlockGlyphs[kBlockGlyphCount][kBlockGlyphCells];

// What a character without a glyph looks up to.
constexpr int kNoBlockGlyph = -1;

// The glyph row a character draws with. Every character that is not a lower-case letter takes
// the digits' offset, so some neighbours of the digits and the punctuation draw as glyphs of
// their own (':' as a blank, ';' to '>' as the four punctuation marks after the space, '/' as
// z, codes 34-43 as m-v, codes 22-31 as a-j); rows outside the table give kNoBlockGlyph.
int blockGlyphRow(char character);

// Only a cell holding exactly 1 is filled.
inline bool isBlockGlyphCellFilled(int row, int cell) {
  return gBlockGlyphs[row][cell] == 1;
}
