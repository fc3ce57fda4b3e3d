/*
 * Lays out the camera path as a table of twelve windows, rebuilt for the block size s on every
 * call, and picks the active window by scanning the table in order. Each window holds an open
 * interval of scene time, the local time it starts from, and four eye and four target points.
 * pathIndicesAt maps local time to the point indices and blend that a Catmull-Rom curve uses.
 */
#include "CameraWindows.h"

#include <cmath>
#include <limits>

using fw::Vec3f;

std::array<CameraWindow, 12> cameraWindows(float s) {
  // Infinite bounds open the first window to every earlier time and the last to every later one; a
  // NaN t still falls outside all of them.
  constexpr double kNever = std::numeric_limits<double>::infinity();
  const Vec3f home(0, 300, 732);
  const Vec3f homeTarget(0, 300, 0);
  const float cityZ = -27 * s - 1000;
  const float farRowZ = -42 * s - 1000;
  // Offsets of 10, 15 and 18 blocks from x = 200.
  const float x10 = 10 * s + 200;
  const float x15 = 15 * s + 200;
  const float x18 = 18 * s + 200;
  const Vec3f cityRow(200, 0, cityZ);
  const Vec3f farRow(x10, 0, farRowZ);
  const Vec3f ahead(0, 300, -1000);
  // The last window counts its local time from 71, not 70: its first second runs the end of
  // its first segment.
  return {{
      {-kNever,
       6.0,
       0,
       {Vec3f(0, 300, 736), home, home, home},
       {homeTarget, homeTarget, homeTarget, homeTarget}},
      {6.0,
       12.0,
       6,
       {Vec3f(0, 300, 736), home, home, home},
       {homeTarget, homeTarget, homeTarget, homeTarget}},
      {12.0,
       18.1,
       12,
       {home, Vec3f(200, 0, 1500), Vec3f(200, 0, 2000), home},
       {homeTarget, ahead, ahead, homeTarget}},
      {18.0,
       24.1,
       18,
       {home, Vec3f(200, 0, -1500), Vec3f(200, 0, -2000), Vec3f(200, 0, -2500)},
       {homeTarget, ahead, ahead, ahead}},
      {24.0,
       30.1,
       24,
       {Vec3f(200, 1100, -1100), Vec3f(2200, 2100, -2100), Vec3f(4200, 4100, -4100),
        Vec3f(5000, 5000, -4700)},
       {Vec3f(0, 0, -10000), Vec3f(0, 0, -6000), Vec3f(1000, 1000, -3000),
        Vec3f(1000, 1000, -3000)}},
      {30.0,
       36.1,
       30,
       {Vec3f(250, 0, -2500), Vec3f(250, 0, -2500), Vec3f(250, 0, -2500), cityRow},
       {Vec3f(-100, 300, -1000), ahead, ahead, ahead}},
      {36.0,
       42.1,
       36,
       {cityRow, cityRow, cityRow, cityRow},
       {ahead, Vec3f(-2000, 300, -3500), Vec3f(-2000, 300, cityZ), Vec3f(-2000, 300, cityZ)}},
      {42.0,
       46.1,
       42,
       {cityRow, Vec3f(x10, 0, cityZ), Vec3f(x10, 0, cityZ), Vec3f(x10, 0, cityZ)},
       {Vec3f(-2000, 300, cityZ), Vec3f(-12000, 300, -3500), Vec3f(-12000, 300, cityZ),
        Vec3f(x10, 0, -13000)}},
      {48.0,
       54.1,
       48,
       {Vec3f(x10, 0, cityZ), Vec3f(x10, 0, -40 * s - 1000), Vec3f(x10, 0, -41 * s - 1000), farRow},
       {Vec3f(x10, 0, -13000), Vec3f(x10, 0, -13000), Vec3f(x10, 0, -13000),
        Vec3f(-200 - 10 * s, 0, -13000)}},
      {54.0,
       60.1,
       54,
       {farRow, farRow, farRow, farRow},
       {Vec3f(-200 - 10 * s, 0, -13000), Vec3f(x10, 0, -13000), Vec3f(x15, 0, -13000),
        Vec3f(x15, 0, farRowZ)}},
      {64.0,
       70.1,
       64,
       {farRow, Vec3f(12 * s + 200, 0, farRowZ), Vec3f(14 * s + 200, 0, farRowZ),
        Vec3f(x15, 0, farRowZ)},
       {Vec3f(x18, 0, farRowZ), Vec3f(x18, 0, farRowZ), Vec3f(x18, 0, farRowZ),
        Vec3f(x18, 0, farRowZ)}},
      {70.0,
       kNever,
       71,
       {Vec3f(x15, 0, farRowZ), home, home, home},
       {Vec3f(x18, 0, farRowZ), homeTarget, homeTarget, homeTarget}},
  }};
}

std::optional<CameraWindow> cameraWindowAt(float t, float s) {
  const double td = t;
  std::optional<CameraWindow> match;
  // Every window is tested, and a later match overwrites an earlier one. At t = 18.05 both
  // 12.0-18.1 and 18.0-24.1 hold, and the latter is returned; between 46.1 and 48 none does.
  for (const CameraWindow& w : cameraWindows(s))
    if (td > w.after && td < w.before) match = w;
  return match;
}

// Segments are 2 units long. Indices are clamped into [0, n - 1] while f is not, so n = 1 yields
// four zeros with any f.
PathIndices pathIndicesAt(float localTime, int n) {
  const float u = localTime / 2;
  const int i = static_cast<int>(std::floor(static_cast<double>(u)));
  const float f = u - static_cast<float>(i);
  const int i1 = i < 0 ? 0 : (i < n - 1 ? i : n - 1);
  const int i2 = i1 + 1 < n ? i1 + 1 : n - 1;
  const int i0 = i1 >= 1 ? i1 - 1 : 0;
  const int i3 = i2 + 1 < n ? i2 + 1 : n - 1;
  return {i0, i1, i2, i3, f};
}
