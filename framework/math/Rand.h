#pragma once

#include <cstdint>

#include "geometry/Vector.h"

namespace fw {

// The program's one random source: a 32-bit Mersenne Twister seeded with 310 when the program
// starts and shared by every static call, so a run that draws in the same order draws the
// same numbers. Main thread only.
class Rand {
 public:
  // Restarts the shared sequence; the demo itself never calls it.
  static void randSeed(uint32_t seed);
  // One draw, uniform in [0, 1).
  static float randFloat();
  // One draw, uniform in [0, v) for v > 0 (never v itself); 0 for v = 0.
  static float randFloat(float v);
  // One draw: (cos a, sin a) with a = randFloat(2 pi), the cosine and sine taken in double.
  static Vec2f randVec2f();
};

}  // namespace fw
