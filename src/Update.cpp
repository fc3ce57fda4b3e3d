/*
 * Advances the demo once per frame: scene time since the end of start-up, then the camera window
 * for that time, then the three audio levels, and last the camera moved along the window's eye and
 * target paths. The window step runs before the camera step so that the camera reads the paths
 * just assigned.
 */
#include "CameraPaths.h"
#include "QuillmereApp.h"

void QuillmereApp::update() {
  mSceneTime = static_cast<float>(getElapsedSeconds() - static_cast<double>(mStartTime));
  mSceneLocalTime = mSceneTime - mSceneStart;
  updateCameraWindow();
  updateLevels();
  updateCamera();
}

void QuillmereApp::updateCameraWindow() {
  // When no window matches this time, the previous start and paths stay in force.
  const std::optional<CameraWindow> window = cameraWindowAt(mSceneTime, mBlockSize);
  if (!window) return;
  mSceneStart = window->start;
  mEyePath.assign(window->eye.begin(), window->eye.end());
  mTargetPath.assign(window->target.begin(), window->target.end());
}

void QuillmereApp::updateLevels() {
  mSpectrum = mSpectrumNode->getMagSpectrum();
  // A window shorter than 244 frames would leave some bins out: those levels stay silent.
  const auto bin = [this](size_t k) { return k < mSpectrum.size() ? mSpectrum[k] : 0.0f; };
  mBass = bin(1) * 5;
  mMid = bin(83) * 7;
  mHigh = bin(121) * 20;
}

void QuillmereApp::updateCamera() {
  // Before any window has matched there is no path to follow: the camera stays.
  if (mEyePath.empty() || mTargetPath.empty()) return;
  // The indices and fraction come from the eye path's length and are used on the target path too,
  // so the target path must hold at least as many points.
  const PathIndices p = pathIndicesAt(mSceneLocalTime, static_cast<int>(mEyePath.size()));
  const Vec3f eye =
      catmullRomPoint(mEyePath[p.i0], mEyePath[p.i1], mEyePath[p.i2], mEyePath[p.i3], p.f);
  const Vec3f target = catmullRomPoint(mTargetPath[p.i0], mTargetPath[p.i1], mTargetPath[p.i2],
                                       mTargetPath[p.i3], p.f);
  CameraPersp camera = mCamHolder.getCamera();
  camera.setEyePoint(eye);
  camera.setCenterOfInterestPoint(target);
  mCamHolder.setCamera(camera);
}
