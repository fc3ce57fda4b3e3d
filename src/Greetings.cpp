// The two greetings and the closing scroller: each character of a text placed every frame by
// its layout, as one block-font glyph.
#include <epoxy/gl.h>

#include <string>

#include "GreetingTexts.h"
#include "QuillmereApp.h"
#include "gl/Draw.h"

using namespace fw;

namespace {

template <typename Layout>
void drawText(QuillmereApp& app, const std::string& text, const Layout& layout) {
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const greetings::GlyphPlacement p = layout.at(i);
    app.drawBlockGlyph(p.x, p.y, text[i], p.d, p.e, p.colour);
  }
}

}  // namespace

// Drawn without the depth test, over what came before and out of the later depth tests.
void QuillmereApp::drawGreeting1() {
  const greetings::Greeting1Layout layout(mSceneTime);
  glPushMatrix();
  const Vec3f shift = layout.translation();
  glTranslatef(shift.x, shift.y, shift.z);
  drawText(*this, greetings::greeting1Text(), layout);
  glPopMatrix();
}

void QuillmereApp::drawGreeting2() {
  const greetings::Greeting2Layout layout(mSceneTime);
  gl::enableDepthRead(true);
  glPushMatrix();
  const Vec3f shift = layout.translation();
  glTranslatef(shift.x, shift.y, shift.z);
  glRotatef(layout.angle(), 0, 1, 0);
  drawText(*this, greetings::greeting2Text(), layout);
  glPopMatrix();
  gl::disableDepthRead();
}

// Every character is drawn every frame, long after the last one has gone by.
void QuillmereApp::drawScroller() {
  const greetings::ScrollerLayout layout(mSceneTime);
  gl::enableDepthRead(true);
  glPushMatrix();
  const Vec3f shift = layout.translation();
  glTranslatef(shift.x, shift.y, shift.z);
  glRotatef(layout.angle(), 0, 1, 0);
  drawText(*this, greetings::scrollerText(), layout);
  glPopMatrix();
  gl::disableDepthRead();
}
