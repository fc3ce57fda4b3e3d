#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "geometry/Vector.h"
#include "gl/FontFile.h"

namespace fw {

// One line of text as grey coverage: rows top to bottom, one byte per pixel.
struct TextCoverage {
  int width = 0;
  int height = 0;
  // The image's top-left relative to the text's top-left (pen start, top of the ascent);
  // negative where glyphs overhang that corner.
  Vec2i offset{0, 0};
  std::vector<uint8_t> pixels;
};

// Renders UTF-8 text anti-aliased with FreeType, the face at the given pixel size (em height).
// Throws std::runtime_error when FreeType cannot open or size the face.
TextCoverage rasterizeText(std::string_view utf8, const FontFile& font, float pixelSize);

}  // namespace fw
