/*
 * Draws one line segment between two 3D points with the current colour and matrices.
 */
#include <epoxy/gl.h>

#include "gl/Draw.h"

namespace fw::gl {

void drawLine(const Vec3f& start, const Vec3f& end) {
  glBegin(GL_LINES);
  glVertex3f(start.x, start.y, start.z);
  glVertex3f(end.x, end.y, end.z);
  glEnd();
}

}  // namespace fw::gl
