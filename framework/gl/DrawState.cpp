#include <epoxy/gl.h>

#include "gl/Draw.h"

namespace fw::gl {

void color(const Color& c) {
  glColor4f(c.r, c.g, c.b, 1.0f);
}

void color(const ColorA& c) {
  glColor4f(c.r, c.g, c.b, c.a);
}

void clear(const ColorA& c, bool clearDepth) {
  glClearColor(c.r, c.g, c.b, c.a);
  if (clearDepth) {
    // A depth clear honours the depth mask, so writes must be on for it to take effect.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void enableDepthRead(bool enable) {
  if (enable)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
}

void disableDepthRead() {
  glDisable(GL_DEPTH_TEST);
}

void enableAlphaBlending(bool premultiplied) {
  glEnable(GL_BLEND);
  glBlendFunc(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void disableAlphaBlending() {
  glDisable(GL_BLEND);
}

}  // namespace fw::gl
