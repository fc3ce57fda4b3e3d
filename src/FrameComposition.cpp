// draw: a title frame for the first three seconds, then the scene pass: every element whose
// time window holds, rendered into the scene frame buffer, then blitted over the window.
#include <epoxy/gl.h>

#include "QuillmereApp.h"
#include "SceneSchedule.h"
#include "gl/Draw.h"
#include "gl/Matrices.h"
#include "gl/Text.h"

using namespace fw;

namespace {

constexpr char kTitleLine[] = "TRIVANTA 2014-11-29 at Brenniksgard, Zizuza";

// Not clamped: sums above one reach the clear as they are.
ColorA levelColour(float bass, float mid, float high) {
  return ColorA(bass, bass + mid, bass + high, 1);
}

}  // namespace

void QuillmereApp::draw() {
  if (schedule::isScenePass(mSceneTime))
    drawScenePass();
  else
    drawTitleFrame();
}

// Drawn in the window coordinates set up before each resize: origin top left, y down.
void QuillmereApp::drawTitleFrame() {
  gl::color(Color(1, 1, 1));
  gl::clear(levelColour(mBass, mMid, mHigh), true);
  gl::drawString(kTitleLine, Vec2f(0, 0), ColorA(1, 1, 1, 1), Font());
}

void QuillmereApp::drawScenePass() {
  const float t = mSceneTime;
  gl::pushModelView();
  const Area savedViewport = gl::getViewport();
  gl::setViewport(mSceneFbo.getBounds());
  mSceneFbo.bindFramebuffer();
  gl::color(Color(1, 1, 1));
  gl::clear(levelColour(mBass, mMid, mHigh), true);
  glPushMatrix();
  gl::setMatrices(mCamHolder.getCamera());

  // Each element starts and ends with the depth test off, white, no blending, no program.
  const Vec3f eye = mCamHolder.getCamera().getEyePoint();
  if (schedule::showsNightSky(t))
    drawSkyBox(mSkyNightTex, mSkySize, mSkyRect, eye);
  else if (schedule::showsStormSky(t))
    drawSkyBox(mSkyStormTex, mSkySize, mSkyRect, eye);
  if (schedule::showsSlide(t)) drawSlide();
  if (schedule::showsGreeting1(t)) drawGreeting1();
  if (schedule::showsGreeting2(t)) drawGreeting2();
  if (schedule::showsScroller(t)) drawScroller();
  if (schedule::showsCity(t)) {
    drawCity();
    // Placed in the camera's frame, after the city's own translation is popped.
    if (schedule::showsSphere(t)) drawSphere();
    drawSpinningCube();
  }
  // Last, with no push of its own: the pop below removes its translation.
  if (schedule::showsParticles(t)) drawParticles();

  // Also undoes whatever an element left on the model-view matrix.
  glPopMatrix();
  gl::Fbo::unbindFramebuffer();
  gl::setMatricesWindow(getWindowSize(), true);
  gl::setViewport(savedViewport);

  // A frame buffer made by a resize starts unflipped: flip it every pass, before the blit.
  gl::Texture sceneTexture = mSceneFbo.getTexture(0);
  sceneTexture.setFlipped(true);

  const Rectf windowRect(getWindowBounds());
  if (schedule::blooms(t)) {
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
