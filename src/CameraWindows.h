#pragma once

#include <array>
#include <optional>

#include "geometry/Vector.h"

// One camera window: the open interval of scene time it covers (t widened to double), where
// its local time starts, and its eye and target control points.
struct CameraWindow {
  double after;
  double before;
  float start;
  std::array<fw::Vec3f, 4> eye;
  std::array<fw::Vec3f, 4> target;
};

// The twelve windows in the order they are tested, with points computed for the scale s.
std::array<CameraWindow, 12> cameraWindows(float s);

// The last window whose interval holds t: where windows overlap the later one wins.
std::optional<CameraWindow> cameraWindowAt(float t, float s);

struct PathIndices {
  int i0, i1, i2, i3;
  float f;
};

// Which control points and blend the paths use at a local time; pointCount must be >= 1.
PathIndices pathIndicesAt(float localTime, int pointCount);
