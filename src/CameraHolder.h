#pragma once

#include "geometry/Camera.h"

// Keeps the camera of record: the one every frame is drawn with.
class CameraHolder {
 public:
  const fw::CameraPersp& getCamera() const { return mCamera; }
  void setCamera(const fw::CameraPersp& camera) { mCamera = camera; }

 private:
  fw::CameraPersp mCamera;
};
