#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gl/Draw.h"

namespace fw::gl {
namespace {

// One point of the unit sphere: longitude 0 faces -z and grows towards -x, so that seen from
// +z the texture's u runs left to right; latitude runs from the south pole (-pi/2) upwards.
void emitVertex(const Vec3f& center, float radius, float latitude, float longitude, float u,
                float v) {
  const float ring = std::cos(latitude);
  const float nx = -std::sin(longitude) * ring;
  const float ny = std::sin(latitude);
  const float nz = -std::cos(longitude) * ring;
  glNormal3f(nx, ny, nz);
  glTexCoord2f(u, v);
  glVertex3f(center.x + nx * radius, center.y + ny * radius, center.z + nz * radius);
}

}  // namespace

void drawSphere(const Vec3f& center, float radius, int segments) {
  if (segments <= 0) return;
  const int slices = std::max(segments, 3);
  const int stacks = std::max(segments / 2, 2);
  constexpr float kPi = std::numbers::pi_v<float>;
  for (int stack = 0; stack < stacks; ++stack) {
    const float lower = -kPi / 2 + kPi * static_cast<float>(stack) / static_cast<float>(stacks);
    const float upper = -kPi / 2 + kPi * static_cast<float>(stack + 1) / static_cast<float>(stacks);
    // The image's top row (t = 0) goes to the north pole.
    const float vLower = 1.0f - static_cast<float>(stack) / static_cast<float>(stacks);
    const float vUpper = 1.0f - static_cast<float>(stack + 1) / static_cast<float>(stacks);
    glBegin(GL_TRIANGLE_STRIP);
    for (int slice = 0; slice <= slices; ++slice) {
      const float u = static_cast<float>(slice) / static_cast<float>(slices);
      const float longitude = 2 * kPi * u;
      emitVertex(center, radius, upper, longitude, u, vUpper);
      emitVertex(center, radius, lower, longitude, u, vLower);
    }
    glEnd();
  }
}

}  // namespace fw::gl
