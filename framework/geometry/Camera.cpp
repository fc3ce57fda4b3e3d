/*
 * Stores a perspective camera's projection parameters and turns a target point into a unit view
 * direction plus a distance from the eye. The matrix getters hand these to glm.
 */
#include "geometry/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fw {

CameraPersp::CameraPersp() {
  // From the default eye (28, 21, 28), aiming at the origin sets the distance to sqrt(2009), about
  // 44.8.
  setCenterOfInterestPoint(Vec3f(0, 0, 0));
}

void CameraPersp::setPerspective(float verticalFovDegrees, float aspectRatio, float nearPlane,
                                 float farPlane) {
  mFov = verticalFovDegrees;
  mAspectRatio = aspectRatio;
  mNearClip = nearPlane;
  mFarClip = farPlane;
}

void CameraPersp::setCenterOfInterestPoint(const Vec3f& point) {
  const Vec3f toPoint = point - mEyePoint;
  mCenterOfInterest = glm::length(toPoint);
  // A target on the eye keeps the previous direction rather than producing NaNs.
  if (mCenterOfInterest > 0) mViewDirection = toPoint / mCenterOfInterest;
}

glm::mat4 CameraPersp::getProjectionMatrix() const {
  // The field of view is kept in degrees, but glm::perspective takes radians.
  return glm::perspective(glm::radians(mFov), mAspectRatio, mNearClip, mFarClip);
}

glm::mat4 CameraPersp::getModelViewMatrix() const {
  // The look-at target is one unit along the view direction, so the centre-of-interest distance
  // has no effect on this matrix.
  return glm::lookAt(mEyePoint, mEyePoint + mViewDirection, mWorldUp);
}

}  // namespace fw
