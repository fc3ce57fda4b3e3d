#pragma once

namespace fw {

// Integer rectangle in pixels: (x1, y1) to (x2, y2), corners kept as given.
struct Area {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  constexpr Area() = default;
  constexpr Area(int ax1, int ay1, int ax2, int ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
  void set(int ax1, int ay1, int ax2, int ay2) { *this = Area(ax1, ay1, ax2, ay2); }
  constexpr int getWidth() const { return x2 - x1; }
  constexpr int getHeight() const { return y2 - y1; }
  constexpr bool operator==(const Area&) const = default;
};

}  // namespace fw
