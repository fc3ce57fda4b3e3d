/*
 * Runs one FFTW single-precision real-to-complex plan; planning and destruction share a
 * process-wide mutex, and each call turns bins into magnitudes scaled by size.
 */
#include "audio/Fft.h"

#include <cmath>
#include <mutex>

namespace fw::audio {

namespace {

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex& plannerMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

RealFft::RealFft(size_t size)
    : mSize(size), mInput(fftwf_alloc_real(size)), mOutput(fftwf_alloc_complex(size / 2 + 1)) {
  std::lock_guard lock(plannerMutex());
  mPlan = fftwf_plan_dft_r2c_1d(static_cast<int>(size), mInput, mOutput, FFTW_ESTIMATE);
}

RealFft::~RealFft() {
  std::lock_guard lock(plannerMutex());
  fftwf_destroy_plan(mPlan);
  fftwf_free(mOutput);
  fftwf_free(mInput);
}

void RealFft::computeMagnitudes(float* magnitudes) {
  fftwf_execute(mPlan);
  const float size = static_cast<float>(mSize);
  // Bin size / 2 is not written; dividing by size makes a constant input of 1.0 give bin 0 a
  // magnitude of 1.0.
  for (size_t k = 0; k < mSize / 2; ++k)
    magnitudes[k] = std::sqrt(mOutput[k][0] * mOutput[k][0] + mOutput[k][1] * mOutput[k][1]) / size;
}

}  // namespace fw::audio
