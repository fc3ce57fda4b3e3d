// GL's feedback mode for the drawing tests: what a call sends down the pipeline, read back
// instead of rasterised.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "geometry/Vector.h"

// Runs draw in feedback mode with an identity model-view and an orthographic projection over
// +-range on every axis, into a 2 x 2 viewport; `saved` names the attribute groups restored
// afterwards (draw may change them). Returns the floats written, or -1 when the buffer was
// too small.
template <typename Draw>
GLint feedbackPass(Draw&& draw, std::vector<GLfloat>& buffer, GLenum type, float range,
                   GLbitfield saved = GL_VIEWPORT_BIT) {
  glPushAttrib(saved | GL_VIEWPORT_BIT);
  glViewport(0, 0, 2, 2);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(-range, range, -range, range, -range, range);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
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

// A fed-back window position back in scene units: the viewport is 2 pixels over 2 * range.
inline fw::Vec3f feedbackToScene(const GLfloat* window, float range) {
  return fw::Vec3f((window[0] - 1) * range, (window[1] - 1) * range, -(window[2] * 2 - 1) * range);
}
