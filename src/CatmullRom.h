#pragma once

#include "geometry/Vector.h"

// Uniform Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
fw::Vec3f catmullRomPoint(const fw::Vec3f& p0, const fw::Vec3f& p1, const fw::Vec3f& p2,
                          const fw::Vec3f& p3, float t);
