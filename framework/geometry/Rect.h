#pragma once

#include "geometry/Area.h"

namespace fw {

// Float rectangle whose corners are kept in the order given, never sorted: a rectangle
// from (4096, 4096) to (0, 0) maps a source's first corner onto (4096, 4096).
struct Rectf {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  constexpr Rectf() = default;
  constexpr Rectf(float ax1, float ay1, float ax2, float ay2)
      : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
  explicit constexpr Rectf(const Area& a)
      : x1(static_cast<float>(a.x1)),
        y1(static_cast<float>(a.y1)),
        x2(static_cast<float>(a.x2)),
        y2(static_cast<float>(a.y2)) {}
  constexpr float getWidth() const { return x2 - x1; }
  constexpr float getHeight() const { return y2 - y1; }
  constexpr bool operator==(const Rectf&) const = default;
};

}  // namespace fw
