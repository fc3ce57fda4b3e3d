#pragma once

#include <cmath>
#include <cstdlib>

#include "AppHarness.h"
#include "geometry/Camera.h"

inline bool near(const Rgba& p, int r, int g, int b, int tolerance = 3) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
         std::abs(p.b - b) <= tolerance;
}

inline int toByte(float v) {
  return static_cast<int>(std::lround(std::fmin(v, 1.0f) * 255));
}

// Share of the pixels in [x0, x1) x [y0, y1) that differ from the colour (r, g, b).
inline double shareUnlike(const AppHarness& h, int r, int g, int b, int x0, int y0, int x1,
                          int y1) {
  int unlike = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++total)
      if (!near(h.pixel(x, y), r, g, b, 6)) ++unlike;
  return total ? static_cast<double>(unlike) / total : 0.0;
}

// Where a point of the scene lands in the last frame (rows top to bottom); false if behind.
bool projectToFrame(const AppHarness& h, const fw::CameraPersp& camera, const fw::Vec3f& point,
                    int* x, int* y);
