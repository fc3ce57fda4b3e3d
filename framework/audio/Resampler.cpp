#include "audio/Resampler.h"

#include <soxr.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "audio/Exception.h"

namespace fw::audio {

namespace {

constexpr size_t kChunkFrames = 4096;
// Input that a restart feeds the filter before the frame asked for, so that the frames it gives
// from there on are those of an unbroken run: far more than the filter's reach.
constexpr uint64_t kRestartHistoryFrames = 8192;

// libsoxr's high quality (20 bits, linear phase), one thread, planar float in and out.
soxr* createFilter(size_t numChannels, size_t inputRate, size_t outputRate) {
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_S, SOXR_FLOAT32_S);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_LINEAR_PHASE);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  soxr* filter = soxr_create(static_cast<double>(inputRate), static_cast<double>(outputRate),
                             static_cast<unsigned>(numChannels), &error, &io, &quality, &runtime);
  if (!filter || error) {
    soxr_delete(filter);
    throw AudioFileExc("cannot resample from " + std::to_string(inputRate) + " to " +
                       std::to_string(outputRate) + " Hz: " + soxr_strerror(error));
  }
  return filter;
}

}  // namespace

Resampler::Resampler(size_t numChannels, size_t inputRate, size_t outputRate)
    : mNumChannels(numChannels),
      mInputRate(inputRate),
      mOutputRate(outputRate),
      mSoxr(createFilter(numChannels, inputRate, outputRate)),
      mInput(kChunkFrames, numChannels),
      mInputChannels(numChannels),
      mOutputChannels(numChannels),
      mScratch(kChunkFrames, numChannels) {}

Resampler::~Resampler() {
  soxr_delete(mSoxr);
}

size_t Resampler::outputFramesFor(size_t inputFrames) const {
  return static_cast<size_t>((inputFrames * mOutputRate + mInputRate - 1) / mInputRate);
}

size_t Resampler::restartAt(size_t outputFrame) {
  // The filter starts on an input frame that falls exactly on an output frame, so that the
  // frames it gives line up with an unbroken run's; those before outputFrame are dropped.
  const uint64_t gcd = std::gcd(mInputRate, mOutputRate);
  const uint64_t inputStep = mInputRate / gcd;
  const uint64_t outputStep = mOutputRate / gcd;
  const uint64_t inputFrame = outputFrame * mInputRate / mOutputRate;
  const uint64_t historyStart =
      inputFrame > kRestartHistoryFrames ? inputFrame - kRestartHistoryFrames : 0;
  // A fresh filter, unless this one has not been fed yet (a decoder seeks to 0 as it opens):
  // libsoxr's own clear does not make one ready for a new stream.
  if (mFilterFed) {
    soxr* fresh = createFilter(mNumChannels, mInputRate, mOutputRate);
    soxr_delete(mSoxr);
    mSoxr = fresh;
    mFilterFed = false;
  }
  mInputStart = historyStart / inputStep * inputStep;
  mDropFrames = outputFrame - mInputStart / inputStep * outputStep;
  mOutputFrame = outputFrame;
  mInputFrames = 0;
  mInputOffset = 0;
  mInputCount = 0;
  mInputEnded = false;
  return static_cast<size_t>(mInputStart);
}

size_t Resampler::filter(const Pull& pull, Buffer* output, size_t from, size_t numFrames) {
  for (size_t ch = 0; ch < mNumChannels; ++ch) mOutputChannels[ch] = output->getChannel(ch) + from;
  while (true) {
    if (mInputCount == 0 && !mInputEnded) {
      mInputOffset = 0;
      mInputCount = pull(&mInput, kChunkFrames);
      mInputEnded = mInputCount == 0;
      mInputFrames += mInputCount;
    }
    size_t used = 0, made = 0;
    mFilterFed = true;
    if (mInputEnded) {
      // No input: libsoxr gives the filter's tail.
      soxr_process(mSoxr, nullptr, 0, nullptr, mOutputChannels.data(), numFrames, &made);
      return made;
    }
    for (size_t ch = 0; ch < mNumChannels; ++ch)
      mInputChannels[ch] = mInput.getChannel(ch) + mInputOffset;
    soxr_process(mSoxr, mInputChannels.data(), mInputCount, &used, mOutputChannels.data(),
                 numFrames, &made);
    mInputOffset += used;
    mInputCount -= used;
    if (made > 0) return made;
  }
}

size_t Resampler::process(const Pull& pull, Buffer* output, size_t numFrames) {
  while (mDropFrames > 0) {
    const size_t dropped = filter(
        pull, &mScratch, 0, static_cast<size_t>(std::min<uint64_t>(mDropFrames, kChunkFrames)));
    if (dropped == 0) break;
    mDropFrames -= dropped;
  }
  size_t produced = 0;
  while (mDropFrames == 0 && produced < numFrames) {
    const size_t made = filter(pull, output, produced, numFrames - produced);
    if (made == 0) break;
    produced += made;
  }

  if (mInputEnded) {
    // The stream's length is the input's at the output rate: the filter's tail beyond it is
    // cut, and a shortfall is made up with silence.
    const uint64_t end = outputFramesFor(static_cast<size_t>(mInputStart + mInputFrames));
    const uint64_t left = end > mOutputFrame ? end - mOutputFrame : 0;
    produced = static_cast<size_t>(std::min<uint64_t>(produced, left));
    const size_t silent = static_cast<size_t>(std::min<uint64_t>(numFrames, left) - produced);
    for (size_t ch = 0; ch < mNumChannels; ++ch)
      std::fill_n(output->getChannel(ch) + produced, silent, 0.0f);
    produced += silent;
  }
  mOutputFrame += produced;
  return produced;
}

}  // namespace fw::audio
