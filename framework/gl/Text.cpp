/*
 * Draws a string by fetching a cached texture of its rendered pixels and placing it as one blended
 * quad at the position plus the texture's offset. Two scope objects record texture, blending,
 * colour and texture environment state before anything changes. Their destructors put that state
 * back, in reverse order of construction, when the function returns.
 */
#include "gl/Text.h"

#include <epoxy/gl.h>

#include "gl/ScopedTextureTarget.h"
#include "gl/TextTextureCache.h"

namespace fw::gl {
namespace {

// A function-local static built once on first use, and used whenever the caller's font is empty.
const Font& defaultFont() {
  static const Font font("Arial", 12);
  return font;
}

// Puts back the blending, current colour and texture environment that the text quad changes.
class ScopedTextQuadState {
 public:
  // Saves all four blend factors so that glBlendFuncSeparate can restore them even when the RGB
  // and alpha factors differ.
  ScopedTextQuadState() : mBlendWasOn(glIsEnabled(GL_BLEND)) {
    glGetIntegerv(GL_BLEND_SRC_RGB, &mBlend[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &mBlend[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &mBlend[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &mBlend[3]);
    glGetFloatv(GL_CURRENT_COLOR, mColor);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mEnvMode);
  }
  ~ScopedTextQuadState() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mEnvMode);
    glColor4fv(mColor);
    glBlendFuncSeparate(mBlend[0], mBlend[1], mBlend[2], mBlend[3]);
    if (mBlendWasOn)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  ScopedTextQuadState(const ScopedTextQuadState&) = delete;
  ScopedTextQuadState& operator=(const ScopedTextQuadState&) = delete;

 private:
  GLboolean mBlendWasOn;
  GLint mBlend[4] = {};
  GLfloat mColor[4] = {};
  GLint mEnvMode = GL_MODULATE;
};

}  // namespace

void drawString(const std::string& text, const Vec2f& position, const ColorA& color,
                const Font& font) {
  // Empty text returns before touching the cache or GL.
  if (text.empty()) return;
  const TextTexture& texture = textTexture(text, font ? font : defaultFont(), color);
  // With id 0 nothing is drawn, and GL state is left untouched.
  if (texture.id == 0) return;

  const ScopedTextureTarget restoreTexture(GL_TEXTURE_2D);
  const ScopedTextQuadState restoreState;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The colour is in the texels; white keeps it as it is.
  glColor4f(1, 1, 1, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

  // The offset moves the pixel box relative to the given top-left: position (100, 50), offset (-1,
  // 0) and a 40 x 15 texture give a quad spanning x 99 to 139 and y 50 to 65.
  const float x1 = position.x + static_cast<float>(texture.offset.x);
  const float y1 = position.y + static_cast<float>(texture.offset.y);
  const float x2 = x1 + static_cast<float>(texture.width);
  const float y2 = y1 + static_cast<float>(texture.height);
  // t = 0 sits at y1, so the texture's first row is the top of the text in y-down coordinates.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x1, y1);
  glTexCoord2f(1, 0);
  glVertex2f(x2, y1);
  glTexCoord2f(1, 1);
  glVertex2f(x2, y2);
  glTexCoord2f(0, 1);
  glVertex2f(x1, y2);
  glEnd();
}

}  // namespace fw::gl
