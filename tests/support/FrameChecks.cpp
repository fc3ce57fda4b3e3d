/*
 * Maps a scene point through the camera to a pixel of the harness's last frame, with rows counted
 * top to bottom.
 */
#include "FrameChecks.h"

#include <glm/gtc/matrix_transform.hpp>

bool projectToFrame(const AppHarness& h, const fw::CameraPersp& camera, const fw::Vec3f& point,
                    int* x, int* y) {
  const glm::vec4 eye = camera.getModelViewMatrix() * glm::vec4(point, 1);
  // In view space the camera looks along -z, so a z of 0 or more is not in front of it.
  if (eye.z >= 0) return false;
  const glm::vec3 window =
      glm::project(point, camera.getModelViewMatrix(), camera.getProjectionMatrix(),
                   glm::vec4(0, 0, h.width(), h.height()));
  *x = static_cast<int>(window.x);
  *y = h.height() - 1 - static_cast<int>(window.y);
  // Points that fall off the frame also return false, though x and y are still written.
  return *x >= 0 && *x < h.width() && *y >= 0 && *y < h.height();
}
