/*
 * Renders one UTF-8 line with FreeType into an 8-bit coverage image sized to the ink it touches.
 * Each call opens a face from the font file at the pixel size. The glyphs are walked twice with
 * the same kerning and advances: first to grow a bounding box from the line box and each glyph
 * bitmap, then to copy every bitmap into the buffer at its place in that box. The offset returned
 * is the box's top-left relative to the line's top-left, and it can be negative where glyphs reach
 * left of the pen or above the ascent.
 */
#include "gl/TextRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace fw {
namespace {

class FreeTypeLibrary {
 public:
  // A throw here leaves the static in freeType() uninitialized, so the next call tries again.
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&mHandle) != 0) throw std::runtime_error("FreeType failed to start");
  }
  ~FreeTypeLibrary() { FT_Done_FreeType(mHandle); }
  FT_Library handle() const { return mHandle; }

 private:
  FT_Library mHandle = nullptr;
};

FT_Library freeType() {
  static const FreeTypeLibrary library;
  return library.handle();
}

struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

FacePtr openFace(const FontFile& font, float pixelSize) {
  FT_Face face = nullptr;
  if (FT_New_Face(freeType(), font.path.c_str(), font.faceIndex, &face) != 0)
    throw std::runtime_error("FreeType cannot open the font file " + font.path);
  FacePtr owned(face);
  // The pixel size in 26.6 fixed point, rounded: 12 gives 768, and 12.3 gives 787. At 72 dpi, one
  // point equals one pixel.
  const auto size26dot6 = static_cast<FT_F26Dot6>(pixelSize * 64.0f + 0.5f);
  if (FT_Set_Char_Size(face, 0, size26dot6, 72, 72) != 0)
    throw std::runtime_error("FreeType cannot size the font " + font.path);
  return owned;
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point and advances; malformed bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& i) {
  // Example: "é" is C3 A9. The lead byte C3 has one continuation byte, so it keeps C3 & 1F = 3,
  // then (3 << 6) | 29 gives E9. A bad continuation byte is not consumed, so it is decoded again
  // on its own.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (continuation < 0 || lead >= 0xF8) return kReplacement;
  char32_t code = lead & (0x3F >> continuation);
  for (; continuation > 0; --continuation) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      return kReplacement;
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

// Example with 26.6 values: 700 (10.94 px) gives 11 from both ceilToPixels and roundToPixels,
// while 650 (10.16 px) gives 11 from ceilToPixels and 10 from roundToPixels.
int ceilToPixels(FT_Pos value26dot6) {
  return static_cast<int>((value26dot6 + 63) >> 6);
}
int roundToPixels(FT_Pos value26dot6) {
  return static_cast<int>((value26dot6 + 32) >> 6);
}

// A half-open pixel box: x2 and y2 lie one past the last column and row.
struct Box {
  int x1, y1, x2, y2;
  void include(const Box& b) {
    x1 = std::min(x1, b.x1);
    y1 = std::min(y1, b.y1);
    x2 = std::max(x2, b.x2);
    y2 = std::max(y2, b.y2);
  }
};

// Walks the glyphs of a line, rendering each and handing its bitmap and top-left (relative to
// the line's top-left) to the visitor; returns the pen's end in 26.6 units.
template <typename Visitor>
FT_Pos forEachGlyph(FT_Face face, std::string_view text, int ascent, Visitor&& visit) {
  // Kerning is added before each glyph. previous is updated even when the glyph then fails to
  // load, and such a glyph is skipped without advancing the pen.
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (size_t i = 0; i < text.size();) {
    const FT_UInt glyph = FT_Get_Char_Index(face, nextCodePoint(text, i));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning);
      pen += kerning.x;
    }
    previous = glyph;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    // ascent minus bitmap_top turns FreeType's upward offset from the baseline into a downward one
    // from the line's top: with ascent 12 and bitmap_top 9, the glyph starts 3 rows down.
    visit(slot->bitmap, roundToPixels(pen) + slot->bitmap_left, ascent - slot->bitmap_top);
    pen += slot->advance.x;
  }
  return pen;
}

// Mono bitmaps pack eight pixels per byte, most significant bit first, and expand to 0 or 255;
// other modes are read as one byte per pixel.
uint8_t coverageAt(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
  const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
  return row[x];
}

}  // namespace

TextCoverage rasterizeText(std::string_view utf8, const FontFile& font, float pixelSize) {
  // Empty input returns an empty coverage without opening a face.
  if (utf8.empty()) return {};
  const FacePtr face = openFace(font, pixelSize);
  const int ascent = ceilToPixels(face->size->metrics.ascender);
  // FreeType's descender is negative, so it is negated to a row count below the baseline.
  const int descent = ceilToPixels(-face->size->metrics.descender);

  // Starts as the line box, so a line of blank glyphs such as spaces still has the full line
  // height.
  Box box{0, 0, 0, ascent + descent};
  const FT_Pos end = forEachGlyph(face.get(), utf8, ascent, [&](const FT_Bitmap& b, int x, int y) {
    if (b.width > 0 && b.rows > 0)
      box.include({x, y, x + static_cast<int>(b.width), y + static_cast<int>(b.rows)});
  });
  // Widens the box to the pen's end, so trailing advances without ink still count.
  box.include({0, 0, ceilToPixels(end), 0});

  TextCoverage coverage;
  coverage.width = box.x2 - box.x1;
  coverage.height = box.y2 - box.y1;
  coverage.offset = Vec2i(box.x1, box.y1);
  // Zero-filled; taking the maximum where glyphs overlap keeps each value within 255.
  coverage.pixels.assign(static_cast<size_t>(coverage.width) * coverage.height, 0);
  // This walk yields the same positions as the first, so every bitmap falls inside the box, and
  // subtracting box.x1 and box.y1 turns its place into buffer indices.
  forEachGlyph(face.get(), utf8, ascent, [&](const FT_Bitmap& b, int x, int y) {
    for (unsigned row = 0; row < b.rows; ++row) {
      uint8_t* out = coverage.pixels.data() +
                     static_cast<size_t>(y - box.y1 + static_cast<int>(row)) * coverage.width +
                     (x - box.x1);
      for (unsigned column = 0; column < b.width; ++column)
        out[column] = std::max(out[column], coverageAt(b, column, row));
    }
  });
  return coverage;
}

}  // namespace fw
