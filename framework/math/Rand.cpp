// The static half of a Cinder-like Rand: one shared std::mt19937 seeded with 310, a uniform
// float in [0, 1) from one 32-bit draw, scaled floats and unit 2D vectors. Left out: generator
// objects of their own, integers, booleans, 3D vectors and Gaussian draws, which nothing here
// uses.
#include "math/Rand.h"

#include <cmath>
#include <random>

namespace fw {

namespace {

constexpr uint32_t kStartSeed = 310;
// 2 pi as the nearest single-precision value, the bound every angle is drawn below.
constexpr float kTwoPi = 6.2831855f;

std::mt19937& generator() {
  static std::mt19937 shared(kStartSeed);
  return shared;
}

}  // namespace

void Rand::randSeed(uint32_t seed) {
  generator().seed(seed);
}

float Rand::randFloat() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

float Rand::randFloat(float v) {
  const float r = randFloat() * v;
  // The product can round up to v only when v is subnormal; keep the bound open there too.
  return (v > 0 && r >= v) ? std::nextafter(v, 0.0f) : r;
}

Vec2f Rand::randVec2f() {
  const double angle = randFloat(kTwoPi);
  return Vec2f(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
}

}  // namespace fw
