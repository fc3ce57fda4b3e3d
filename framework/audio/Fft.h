#pragma once

#include <fftw3.h>

#include <cstddef>

namespace fw::audio {

// Forward real FFT of a fixed size through FFTW (single precision); the plan is made once.
class RealFft {
 public:
  explicit RealFft(size_t size);
  ~RealFft();
  RealFft(const RealFft&) = delete;
  RealFft& operator=(const RealFft&) = delete;

  size_t getSize() const { return mSize; }
  // The size samples to transform; the caller fills them before computeMagnitudes.
  float* getInput() { return mInput; }
  // Writes sqrt(re^2 + im^2) / size for bins 0 to size / 2 - 1.
  void computeMagnitudes(float* magnitudes);

 private:
  size_t mSize;
  float* mInput;
  fftwf_complex* mOutput;
  fftwf_plan mPlan;
};

}  // namespace fw::audio
