// The sky cube's faces as the tests expect them, worked out by hand from the face table (the
// offsets and the rotations applied to a rectangle in the plane z = 0), not read from the code.
#pragma once

#include <array>

#include "geometry/Area.h"
#include "geometry/Vector.h"

namespace sky {

constexpr int kFaces = 6;

// Source areas in cross pixels, from the top-left: above, below, +x, -x, +z, -z.
constexpr std::array<fw::Area, kFaces> kAreas = {{
    {1024, 0, 2048, 1024},
    {1024, 2048, 2048, 3064},
    {0, 1024, 1024, 2048},
    {2048, 1024, 3064, 2048},
    {1024, 1024, 2048, 2048},
    {3064, 1024, 4096, 2048},
}};

// Where the point (x, y) of a face's destination rectangle lands, relative to the eye, for
// the half edge h.
inline fw::Vec3f facePoint(int face, float h, float x, float y) {
  switch (face) {
    case 0:  // 270 degrees about x, at y = h
      return {x - h, h, h - y};
    case 1:  // 90 degrees about x, at y = -h + 1
      return {x - h, -h + 1, y - h};
    case 2:  // 90 degrees about y, at x = h - 1
      return {h - 1, y - h, h - x};
    case 3:  // 270 degrees about y, at x = -h + 1
      return {-h + 1, y - h, x - h};
    case 4:  // unrotated, at z = h - 1
      return {x - h, y - h, h - 1};
    default:  // 180 degrees about y, at z = -h + 1
      return {h - x, y - h, -h + 1};
  }
}

}  // namespace sky
