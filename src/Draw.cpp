/*
 * Picks each frame's kind by mSceneTime: the title frame up to three seconds, else a scene pass.
 * The scene pass renders into mSceneFbo under the camera's matrices, adding the slide and the city
 * inside their time windows. It then restores the window matrices and viewport and draws the
 * buffer's colour texture across the whole window, through the bloom program while the city is
 * shown.
 */
#include "gl/Draw.h"

#include <epoxy/gl.h>

#include "QuillmereApp.h"
#include "gl/Matrices.h"
#include "gl/Text.h"

namespace {

constexpr char kTitleLine[] = "TRIVANTA 2014-11-29 at Brenniksgard, Zizuza";

}  // namespace

void QuillmereApp::draw() {
  // t exactly 3 falls between the two strict tests; it draws the title so that no frame
  // shows an undrawn buffer.
  if (mSceneTime <= 3.0f)
    drawTitleFrame();
  else
    drawScenePass();
}

void QuillmereApp::drawTitleFrame() {
  gl::color(Color(1, 1, 1));
  // The clear colour follows the audio levels, unclamped: bass 0.2 and mid 0.5 give green 0.7.
  gl::clear(ColorA(mBass, mBass + mMid, mBass + mHigh, 1), true);
  gl::drawString(kTitleLine, Vec2f(0, 0), ColorA(1, 1, 1, 1), Font());
}

void QuillmereApp::drawScenePass() {
  const float t = mSceneTime;
  gl::pushModelView();
  const Area savedViewport = gl::getViewport();
  gl::setViewport(mSceneFbo.getBounds());
  mSceneFbo.bindFramebuffer();
  gl::color(Color(1, 1, 1));
  gl::clear(ColorA(mBass, mBass + mMid, mBass + mHigh, 1), true);
  glPushMatrix();
  gl::setMatrices(mCamHolder.getCamera());

  if (t > 0.0f && t < 25.0f) drawSlide();
  // t is widened to double here, so the float nearest 9.7, which lies just below it, does not draw
  // the city.
  if (static_cast<double>(t) > 9.7 && t < 69.0f) drawCity();

  glPopMatrix();
  gl::Fbo::unbindFramebuffer();
  gl::setMatricesWindow(getWindowSize(), true);
  gl::setViewport(savedViewport);

  gl::Texture sceneTexture = mSceneFbo.getTexture(0);
  sceneTexture.setFlipped(true);

  const Rectf windowRect(getWindowBounds());
  if (static_cast<double>(t) > 9.7 && t < 69.0f) {
    mSceneFbo.bindTexture(0, 0);
    mBloomShader.bind();
    mBloomShader.uniform("bgl_RenderedTexture", 0);
    gl::draw(mSceneFbo.getTexture(0), windowRect);
    gl::GlslProg::unbind();
    mSceneFbo.unbindTexture();
  } else {
    gl::draw(mSceneFbo.getTexture(0), windowRect);
  }
  gl::popModelView();
}

void QuillmereApp::drawSlide() {
  gl::enableDepthRead(true);
  mSlideTex.enableAndBind();
  gl::drawCube(Vec3f(0, 300, -21), Vec3f(800, -600, -20));
  mSlideTex.unbind(0);
  gl::disableDepthRead();
}
