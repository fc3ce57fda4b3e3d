/*
 * Wraps the legacy fixed-function matrix stacks and the viewport, and loads projection and
 * model-view matrices built with glm. Every function here that switches matrix mode leaves
 * GL_MODELVIEW current, so later translate or push calls act on the model-view. Push and pop calls
 * must come in matching pairs, since they act on the GL stacks directly.
 */
#include "gl/Matrices.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace fw::gl {

void pushModelView() {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void popModelView() {
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void pushMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
}

void popMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void translate(const Vec3f& offset) {
  glTranslatef(offset.x, offset.y, offset.z);
}

// GL_VIEWPORT gives x, y, width and height, which become corners: (10, 20, 640, 480) becomes
// Area(10, 20, 650, 500).
Area getViewport() {
  GLint v[4];
  glGetIntegerv(GL_VIEWPORT, v);
  return Area(v[0], v[1], v[0] + v[2], v[1] + v[3]);
}

void setViewport(const Area& area) {
  glViewport(area.x1, area.y1, area.getWidth(), area.getHeight());
}

void setMatrices(const CameraPersp& camera) {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(glm::value_ptr(camera.getProjectionMatrix()));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(camera.getModelViewMatrix()));
}

void setMatricesWindow(const Vec2i& size, bool originUpperLeft) {
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  glMatrixMode(GL_PROJECTION);
  // With an upper-left origin, bottom is h and top is 0, so y = 0 maps to the window's top edge
  // and y grows downward.
  const glm::mat4 projection = originUpperLeft ? glm::ortho(0.0f, w, h, 0.0f, 1.0f, -1.0f)
                                               : glm::ortho(0.0f, w, 0.0f, h, 1.0f, -1.0f);
  glLoadMatrixf(glm::value_ptr(projection));
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void setMatricesWindowPersp(const Vec2i& size, float fovDegrees, bool originUpperLeft) {
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // The distance at which h pixels fill the vertical field of view: for h = 600 at 60 degrees, 300
  // / tan(30) is about 519.6. Near and far at a tenth and ten times this bracket the z = 0 plane.
  const float distance = (h / 2) / std::tan(glm::radians(fovDegrees) / 2);
  const glm::mat4 projection =
      glm::perspective(glm::radians(fovDegrees), w / h, distance / 10, distance * 10);
  glm::mat4 view =
      glm::lookAt(glm::vec3(w / 2, h / 2, distance), glm::vec3(w / 2, h / 2, 0), {0, 1, 0});
  // Scaling then translating maps a point (x, y) to (x, h - y), so y = 0 becomes the top row.
  if (originUpperLeft) {
    view = glm::scale(view, glm::vec3(1, -1, 1));
    view = glm::translate(view, glm::vec3(0, -h, 0));
  }
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(glm::value_ptr(projection));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(view));
}

}  // namespace fw::gl
