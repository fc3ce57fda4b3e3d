// Window pixels read back for the drawing tests, addressed like window coordinates (origin
// top-left, y down), plus the small GL fixtures those tests share.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "GlContext.h"
#include "RawGlProgram.h"
#include "Rgba.h"

namespace colors {
constexpr Rgba kBlack{0, 0, 0};
constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kGreen{0, 255, 0};
constexpr Rgba kBlue{0, 0, 255};
constexpr Rgba kWhite{255, 255, 255};
}  // namespace colors

// Pixel bounds: x2 and y2 one past the last pixel; empty when x2 <= x1.
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x2 <= x1 || y2 <= y1; }
};

inline std::ostream& operator<<(std::ostream& os, const PixelBox& b) {
  return os << "[" << b.x1 << ", " << b.y1 << ") to (" << b.x2 << ", " << b.y2 << ")";
}

class Frame {
 public:
  explicit Frame(const GlContext& gl)
      : mWidth(gl.width()), mHeight(gl.height()), mPixels(gl.readPixels()) {}

  int width() const { return mWidth; }
  int height() const { return mHeight; }

  Rgba at(int x, int y) const {
    const uint8_t* p = &mPixels[(static_cast<size_t>(mHeight - 1 - y) * mWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  template <typename Predicate>
  int count(Predicate&& matches) const {
    int n = 0;
    for (int y = 0; y < mHeight; ++y)
      for (int x = 0; x < mWidth; ++x) n += matches(at(x, y)) ? 1 : 0;
    return n;
  }

  Rgba brightest() const {
    Rgba best = at(0, 0);
    for (int y = 0; y < mHeight; ++y)
      for (int x = 0; x < mWidth; ++x) {
        const Rgba c = at(x, y);
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    return best;
  }

  template <typename Predicate>
  PixelBox bounds(Predicate&& matches) const {
    PixelBox box{mWidth, mHeight, 0, 0};
    for (int y = 0; y < mHeight; ++y)
      for (int x = 0; x < mWidth; ++x)
        if (matches(at(x, y))) {
          box.x1 = std::min(box.x1, x);
          box.y1 = std::min(box.y1, y);
          box.x2 = std::max(box.x2, x + 1);
          box.y2 = std::max(box.y2, y + 1);
        }
    return box;
  }

 private:
  int mWidth, mHeight;
  std::vector<uint8_t> mPixels;
};

inline bool isLit(const Rgba& c) {
  return c.r + c.g + c.b > 0;
}

// A 2 x 2 RGB texture (nearest filtering) whose image is red, green over blue, white; the top
// row is uploaded first, so t = 0 is the image's top edge.
inline GLuint makeQuadrantTexture() {
  const uint8_t pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  return id;
}

// A program that paints each fragment with an attribute mapped from [-1, 1] to [0, 1].
inline GLuint makeAttributeProgram(const std::string& attribute) {
  const std::string vertex = "varying vec3 value;\nvoid main() {\n  value = " + attribute +
                             ";\n  gl_Position = ftransform();\n}\n";
  const std::string fragment =
      "varying vec3 value;\nvoid main() { gl_FragColor = vec4(value * 0.5 + 0.5, 1.0); }\n";
  return linkRawGlProgram(vertex, fragment);
}
