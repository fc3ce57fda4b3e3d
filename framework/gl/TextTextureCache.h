#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <string_view>

#include "geometry/Color.h"
#include "geometry/Vector.h"
#include "gl/Text.h"

namespace fw::gl {

// A string rendered into a GL_TEXTURE_2D: the colour in every texel, coverage times the
// colour's alpha as alpha (straight, not premultiplied). Its top row is at t = 0.
struct TextTexture {
  GLuint id = 0;
  int width = 0;
  int height = 0;
  Vec2i offset{0, 0};  // its top-left relative to the text's top-left
};

// How many string textures one context keeps.
constexpr size_t kTextTextureCapacity = 64;

// The texture of a string in a font (a named one) and colour for the current GL context:
// rendered on first use and kept, so text drawn every frame is rendered once. Past a fixed
// count the least recently used texture is deleted; a reference stays valid until the next
// call. Throws FontNotFoundExc or std::runtime_error when the font cannot be found or read.
const TextTexture& textTexture(std::string_view text, const Font& font, const ColorA& color);

}  // namespace fw::gl
