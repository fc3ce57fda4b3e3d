#include "math/Perlin.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <utility>

namespace fw {

namespace {

// A uniform draw from [0, bound] made from the generator's raw 32-bit words, by rejection, so
// the shuffle does not depend on how a library implements its distributions.
uint32_t drawUpTo(std::mt19937& generator, uint32_t bound) {
  const uint64_t range = uint64_t{bound} + 1;
  const uint64_t accepted = (uint64_t{1} << 32) / range * range;
  uint64_t word;
  do word = generator();
  while (word >= accepted);
  return static_cast<uint32_t>(word % range);
}

float fade(float t) {
  return t * t * t * (t * (t * 6 - 15) + 10);
}

float lerp(float t, float a, float b) {
  return a + t * (b - a);
}

// The improved noise's sixteen gradients (the twelve cube edges and four repeats), in the plane
// z = 0, picked by the low four bits of the hash. A table rather than bit tests: no branches.
constexpr float kGradients[16][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0},
                                     {1, 0}, {-1, 0}, {0, 1},  {0, -1},  {0, 1}, {0, -1},
                                     {1, 1}, {0, -1}, {-1, 1}, {0, -1}};

float grad(uint8_t hash, float x, float y) {
  const float* g = kGradients[hash & 15];
  return g[0] * x + g[1] * y;
}

// The lattice cell's index modulo 256. floor(x) may lie far outside int's range, but from 2^32
// on every float is a multiple of 256.
int wrappedCell(float cell) {
  if (!(std::fabs(cell) < 4294967296.0f)) return 0;
  return static_cast<int>(static_cast<int64_t>(cell) & 255);
}

}  // namespace

Perlin::Perlin(int octaves, int32_t seed) : mOctaves(octaves), mSeed(seed) {
  std::array<uint8_t, 256> shuffled;
  std::iota(shuffled.begin(), shuffled.end(), 0);
  // Fisher-Yates from the top down.
  std::mt19937 generator(static_cast<uint32_t>(seed));
  for (uint32_t i = 255; i > 0; --i) std::swap(shuffled[i], shuffled[drawUpTo(generator, i)]);
  for (size_t i = 0; i < mPermutation.size(); ++i) mPermutation[i] = shuffled[i & 255];
}

float Perlin::noise(float x, float y) const {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::numeric_limits<float>::quiet_NaN();
  const float cellX = std::floor(x), cellY = std::floor(y);
  const int X = wrappedCell(cellX), Y = wrappedCell(cellY);
  x -= cellX;
  y -= cellY;
  const uint8_t* p = mPermutation.data();
  const int a = p[X] + Y, b = p[X + 1] + Y;
  const float u = fade(x), v = fade(y);
  return lerp(v, lerp(u, grad(p[a], x, y), grad(p[b], x - 1, y)),
              lerp(u, grad(p[a + 1], x, y - 1), grad(p[b + 1], x - 1, y - 1)));
}

float Perlin::fBm(float x, float y) const {
  float sum = 0, amplitude = 1;
  for (int octave = 0; octave < mOctaves; ++octave) {
    sum += amplitude * noise(x, y);
    x *= 2;
    y *= 2;
    amplitude *= 0.5f;
  }
  return sum;
}

}  // namespace fw
