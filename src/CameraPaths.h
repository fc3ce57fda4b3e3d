#pragma once

#include <array>
#include <optional>

#include "geometry/Vector.h"

// Uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
fw::Vec3f catmullRomPoint(const fw::Vec3f& p0, const fw::Vec3f& p1, const fw::Vec3f& p2,
                          const fw::Vec3f& p3, float t);

// One camera window: where its local time starts and its eye and target control points.
struct CameraWindow {
  float start;
  std::array<fw::Vec3f, 4> eye;
  std::array<fw::Vec3f, 4> target;
};

// The last of the twelve windows whose time test holds at t, if any.
std::optional<CameraWindow> cameraWindowAt(float t, float blockSize);

struct PathIndices {
  int i0, i1, i2, i3;
  float f;
};

// Which control points and blend the paths use at a local time; pointCount must be >= 1.
PathIndices pathIndicesAt(float localTime, int pointCount);
