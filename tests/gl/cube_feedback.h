// The boxes that a drawing call produced, read back through GL's feedback mode with identity
// matrices and no rasterising, each with the colour its vertices carried.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "gl/Draw.h"
#include "gl_feedback.h"

struct Box {
  fw::Vec3f min, max;
  fw::Vec4f colour;
  fw::Vec3f centre() const { return (min + max) * 0.5f; }
  fw::Vec3f size() const { return max - min; }
};

struct FeedbackVertex {
  fw::Vec3f position;
  fw::Vec4f colour;
};

template <typename Draw>
std::vector<FeedbackVertex> verticesDrawnBy(Draw&& draw) {
  constexpr float kRange = 30000;
  // Small draws stay cheap; a buffer that overflows is doubled and the draw repeated.
  std::vector<GLfloat> buffer(1 << 14);
  GLint used;
  while ((used = feedbackPass(draw, buffer, GL_3D_COLOR, kRange)) < 0)
    buffer.resize(buffer.size() * 2);

  std::vector<FeedbackVertex> vertices;
  for (GLint i = 0; i < used;) {
    const GLint token = static_cast<GLint>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(buffer[i++]);
    for (int v = 0; v < count; ++v, i += 7)
      vertices.push_back({feedbackToScene(&buffer[i], kRange),
                          fw::Vec4f(buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6])});
  }
  return vertices;
}

template <typename Draw>
std::vector<Box> boxesDrawnBy(Draw&& draw) {
  // However the driver splits a cube's faces, every cube gives as many vertices as this one.
  static const size_t perCube =
      verticesDrawnBy([] { fw::gl::drawCube(fw::Vec3f(0), fw::Vec3f(1)); }).size();
  const std::vector<FeedbackVertex> vertices = verticesDrawnBy(draw);
  std::vector<Box> boxes;
  for (size_t first = 0; first + perCube <= vertices.size(); first += perCube) {
    Box b{vertices[first].position, vertices[first].position, vertices[first].colour};
    for (size_t v = first; v < first + perCube; ++v) {
      b.min = glm::min(b.min, vertices[v].position);
      b.max = glm::max(b.max, vertices[v].position);
    }
    boxes.push_back(b);
  }
  return boxes;
}
