// The boxes that a drawing call produced, read back through GL's feedback mode with identity
// matrices and no rasterising, each with the colour its vertices carried.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "gl/Draw.h"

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

// One feedback pass into a buffer of the given size: the floats written, or -1 on overflow.
template <typename Draw>
GLint feedbackOf(Draw&& draw, std::vector<GLfloat>& buffer, float range) {
  glPushAttrib(GL_VIEWPORT_BIT);
  glViewport(0, 0, 2, 2);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-range, range, -range, range, -range, range);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  return used;
}

template <typename Draw>
std::vector<FeedbackVertex> verticesDrawnBy(Draw&& draw) {
  constexpr float kRange = 30000;
  // Small draws stay cheap; a buffer that overflows is doubled and the draw repeated.
  std::vector<GLfloat> buffer(1 << 14);
  GLint used;
  while ((used = feedbackOf(draw, buffer, kRange)) < 0) buffer.resize(buffer.size() * 2);

  // Window coordinates back to scene units: the viewport is 2 pixels over 2 * kRange.
  const auto scene = [&](const GLfloat* w) {
    return fw::Vec3f((w[0] - 1) * kRange, (w[1] - 1) * kRange, -(w[2] * 2 - 1) * kRange);
  };
  std::vector<FeedbackVertex> vertices;
  for (GLint i = 0; i < used;) {
    const GLint token = static_cast<GLint>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(buffer[i++]);
    for (int v = 0; v < count; ++v, i += 7)
      vertices.push_back({scene(&buffer[i]),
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
