/*
 * Draws a texture, or a pixel rectangle of it, as one immediate-mode quad over a destination
 * rectangle. Pixel coordinates become normalized texture coordinates, and the target's enable
 * state and binding are put back afterwards.
 */
#include <epoxy/gl.h>

#include "gl/Draw.h"
#include "gl/ScopedTextureTarget.h"

namespace fw::gl {

void draw(const Texture& texture, const Rectf& destination) {
  if (!texture) return;
  draw(texture, Area(0, 0, texture.getWidth(), texture.getHeight()), destination);
}

// Example: a 256 x 128 texture with source (64, 32, 128, 96) gives s from 0.25 to 0.5 and t from
// 0.25 to 0.75. When the texture is flipped, t instead runs from 0.75 to 0.25.
void draw(const Texture& texture, const Area& source, const Rectf& destination) {
  if (!texture) return;
  const float width = static_cast<float>(texture.getWidth());
  const float height = static_cast<float>(texture.getHeight());
  const float s1 = static_cast<float>(source.x1) / width;
  const float s2 = static_cast<float>(source.x2) / width;
  float t1 = static_cast<float>(source.y1) / height;
  float t2 = static_cast<float>(source.y2) / height;
  // A flipped texture holds its bottom image row at t = 0 (frame buffers render that way).
  if (texture.isFlipped()) {
    t1 = 1.0f - t1;
    t2 = 1.0f - t2;
  }

  // Declared before glEnable and glBindTexture, so its destructor undoes both when the function
  // returns.
  const ScopedTextureTarget restoreTarget(texture.getTarget());
  glEnable(texture.getTarget());
  glBindTexture(texture.getTarget(), texture.getId());
  glBegin(GL_QUADS);
  glTexCoord2f(s1, t1);
  glVertex2f(destination.x1, destination.y1);
  glTexCoord2f(s2, t1);
  glVertex2f(destination.x2, destination.y1);
  glTexCoord2f(s2, t2);
  glVertex2f(destination.x2, destination.y2);
  glTexCoord2f(s1, t2);
  glVertex2f(destination.x1, destination.y2);
  glEnd();
}

}  // namespace fw::gl
