// Seeded gradient noise after Ken Perlin's improved noise (2002): a permutation of 0..255
// shuffled by the seed, the quintic fade 6t^5 - 15t^4 + 10t^3 and gradients picked by the hash.
// Two-dimensional only, with fractal sums over octaves; no three- or four-dimensional noise and
// no derivatives.
#pragma once

#include <array>
#include <cstdint>

namespace fw {

class Perlin {
 public:
  static constexpr int32_t kDefaultSeed = 532;

  // The seed picks the permutation: a top-down Fisher-Yates shuffle whose draws come, by
  // rejection, from the raw words of std::mt19937 seeded with it, so the same seed gives the same
  // field on every platform.
  explicit Perlin(int octaves = 4, int32_t seed = kDefaultSeed);

  int getOctaves() const { return mOctaves; }
  int32_t getSeed() const { return mSeed; }

  // One octave, within [-1, 1]; 0 at every integer lattice point; NaN where x or y is not finite.
  float noise(float x, float y) const;
  // The sum of the octaves, each at twice the frequency and half the amplitude of the one before,
  // so within +-(2 - 2^(1 - octaves)); 0 for no octaves.
  float fBm(float x, float y) const;

 private:
  int mOctaves;
  int32_t mSeed;
  // The shuffled permutation written twice, so that p[p[x] + y] needs no wrap.
  std::array<uint8_t, 512> mPermutation;
};

}  // namespace fw
