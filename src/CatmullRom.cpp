#include "CatmullRom.h"

using fw::Vec3f;

// Evaluated from the innermost bracket outwards, in float, as the paths were tuned with.
Vec3f catmullRomPoint(const Vec3f& p0, const Vec3f& p1, const Vec3f& p2, const Vec3f& p3, float t) {
  const Vec3f cubic = (3.0f * (p1 - p2) + p3 - p0) * t;
  const Vec3f quadratic = ((2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) + cubic) * t;
  const float halfT = 0.5f * t;
  return p1 + halfT * ((p2 - p0) + quadratic);
}
