#include "QuillmereApp.h"

using namespace fw;
using fw::app::KeyEvent;
using fw::app::MouseEvent;

QuillmereApp::QuillmereApp()
    : mSkyRect(static_cast<float>(mSkySize), static_cast<float>(mSkySize), 0, 0) {}

QuillmereApp::~QuillmereApp() = default;

void QuillmereApp::prepareSettings(Settings* settings) {
  settings->setWindowSize(800, 600);
  settings->setFrameRate(30.0f);
  settings->setFullScreen(true);
}

void QuillmereApp::keyDown(KeyEvent event) {
  if (event.getCode() == KeyEvent::KEY_ESCAPE) {
    mVoice->stop();
    quit();
  }
}

void QuillmereApp::mouseMove(MouseEvent event) {
  mMouseX = event.getX();
  mMouseY = event.getY();
}

void QuillmereApp::mouseWheel(MouseEvent) {}

void QuillmereApp::mouseDown(MouseEvent) {}

// A move with a button held arrives here, so the stored position keeps its last value.
void QuillmereApp::mouseDrag(MouseEvent) {}

void QuillmereApp::resize() {
  // A minimised window has no area: keep the camera and frame buffers until it has one.
  if (getWindowWidth() <= 0 || getWindowHeight() <= 0) return;
  mCam = mCamHolder.getCamera();
  mCam.setAspectRatio(getWindowAspectRatio());
  mCamHolder.setCamera(mCam);
  mSceneFbo = gl::Fbo(getWindowWidth(), getWindowHeight(), gl::Fbo::Format());
  mAuxFbo1 = gl::Fbo(getWindowWidth(), getWindowHeight(), gl::Fbo::Format());
  mAuxFbo2 = gl::Fbo(getWindowWidth(), getWindowHeight(), gl::Fbo::Format());
}
