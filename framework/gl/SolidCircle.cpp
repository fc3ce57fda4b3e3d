#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gl/Draw.h"

namespace fw::gl {

void drawSolidCircle(const Vec2f& center, float radius, int numSegments) {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  // In double: in float, radii just below k / 2 pi would round up to k segments.
  if (numSegments <= 0)
    numSegments = static_cast<int>(std::floor(static_cast<double>(radius) * std::numbers::pi * 2));
  numSegments = std::max(numSegments, 2);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(center.x, center.y);
  for (int i = 0; i <= numSegments; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(numSegments);
    glVertex2f(center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius);
  }
  glEnd();
}

}  // namespace fw::gl
