#pragma once

#include <string>

#include "geometry/Color.h"
#include "geometry/Vector.h"

namespace fw {

// A typeface by family name and size in pixels; an empty font stands for the default,
// "Arial" at 12.
class Font {
 public:
  Font() = default;
  Font(std::string name, float size) : mName(std::move(name)), mSize(size) {}
  explicit operator bool() const { return !mName.empty(); }
  const std::string& getName() const { return mName; }
  float getSize() const { return mSize; }

 private:
  std::string mName;
  float mSize = 0;
};

namespace gl {

// One line of anti-aliased text (FreeType, the font found by fontconfig) with its top-left
// corner at position, in the current matrices (window coordinates, y down). Drawn as one
// blended textured quad from a texture kept per text, font and colour, so repeating a call is
// cheap; blending, texturing, the bound texture and the current colour are left as found.
// Throws FontNotFoundExc (gl/FontFile.h) when fontconfig offers no font at all.
void drawString(const std::string& text, const Vec2f& position,
                const ColorA& color = ColorA::white(), const Font& font = Font());

}  // namespace gl
}  // namespace fw
