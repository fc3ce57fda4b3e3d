#pragma once

#include <glm/glm.hpp>

#include "geometry/Vector.h"

namespace fw {

// Perspective camera looking from an eye point towards a centre of interest, world up +y.
class CameraPersp {
 public:
  CameraPersp();

  void setPerspective(float verticalFovDegrees, float aspectRatio, float nearPlane, float farPlane);
  void setAspectRatio(float aspectRatio) { mAspectRatio = aspectRatio; }
  void setEyePoint(const Vec3f& eye) { mEyePoint = eye; }
  // The view direction and distance are measured from the eye point set before.
  void setCenterOfInterestPoint(const Vec3f& point);

  const Vec3f& getEyePoint() const { return mEyePoint; }
  Vec3f getCenterOfInterestPoint() const { return mEyePoint + mViewDirection * mCenterOfInterest; }
  const Vec3f& getViewDirection() const { return mViewDirection; }
  const Vec3f& getWorldUp() const { return mWorldUp; }
  float getFov() const { return mFov; }
  float getAspectRatio() const { return mAspectRatio; }
  float getNearClip() const { return mNearClip; }
  float getFarClip() const { return mFarClip; }

  glm::mat4 getProjectionMatrix() const;
  glm::mat4 getModelViewMatrix() const;

 private:
  Vec3f mEyePoint{28, 21, 28};
  Vec3f mViewDirection{0, 0, -1};
  float mCenterOfInterest = 0;
  Vec3f mWorldUp{0, 1, 0};
  float mFov = 35;
  float mAspectRatio = 1.3333f;
  float mNearClip = 0.1f;
  float mFarClip = 1000;
};

}  // namespace fw
