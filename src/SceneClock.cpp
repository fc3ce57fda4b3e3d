// update: the scene time, the camera window, the particles, the levels and the camera of each
// frame.
#include "CameraWindows.h"
#include "CatmullRom.h"
#include "QuillmereApp.h"
#include "SceneSchedule.h"

using namespace fw;

void QuillmereApp::update() {
  mSceneTime = static_cast<float>(getElapsedSeconds() - static_cast<double>(mStartTime));
  // Counted from the previous window's start: on the frame a new window begins, the camera
  // shows that window's late points for one frame.
  mSceneLocalTime = mSceneTime - mSceneStart;
  updateCameraWindow();
  if (schedule::stepsParticles(mSceneTime)) mParticles.update();
  updateLevels();
  updateCamera();
}

void QuillmereApp::updateCameraWindow() {
  const std::optional<CameraWindow> window = cameraWindowAt(mSceneTime, mBlockSize);
  if (!window) return;
  mSceneStart = window->start;
  mEyePath.assign(window->eye.begin(), window->eye.end());
  mTargetPath.assign(window->target.begin(), window->target.end());
}

void QuillmereApp::updateCamera() {
  // Before any window has matched there is no path to follow: the camera stays.
  if (mEyePath.empty() || mTargetPath.empty()) return;
  const PathIndices p = pathIndicesAt(mSceneLocalTime, static_cast<int>(mEyePath.size()));
  const Vec3f eye =
      catmullRomPoint(mEyePath[p.i0], mEyePath[p.i1], mEyePath[p.i2], mEyePath[p.i3], p.f);
  const Vec3f target = catmullRomPoint(mTargetPath[p.i0], mTargetPath[p.i1], mTargetPath[p.i2],
                                       mTargetPath[p.i3], p.f);
  CameraPersp camera = mCamHolder.getCamera();
  // The eye first: the centre of interest is measured from it.
  camera.setEyePoint(eye);
  camera.setCenterOfInterestPoint(target);
  mCamHolder.setCamera(camera);
}
