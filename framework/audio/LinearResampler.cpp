/*
 * Pulls input in chunks into a sliding window and interpolates between neighbouring frames; each
 * input position is recomputed from an integer output frame count as an exact quotient and
 * remainder of the two rates.
 */
#include "audio/LinearResampler.h"

#include <algorithm>

namespace fw::audio {

namespace {

constexpr size_t kInputChunkFrames = 4096;

}  // namespace

LinearResampler::LinearResampler(size_t numChannels, size_t inputRate, size_t outputRate)
    : mInputRate(inputRate),
      mOutputRate(outputRate),
      mInput(kInputChunkFrames + 2, numChannels),
      mPulled(kInputChunkFrames, numChannels) {}

size_t LinearResampler::outputFramesFor(size_t inputFrames) const {
  // Ceiling division: 1000 input frames from 44100 to 48000 give ceil(1088.43) = 1089 output
  // frames.
  return static_cast<size_t>((inputFrames * mOutputRate + mInputRate - 1) / mInputRate);
}

size_t LinearResampler::inputFrameFor(size_t outputFrame) const {
  // Floor division: output frame 1089 at 48000 from 44100 starts at input frame 1000 (1000.52
  // rounded down).
  return static_cast<size_t>(outputFrame * mInputRate / mOutputRate);
}

void LinearResampler::reset(size_t outputFrame) {
  mOutputFrame = outputFrame;
  mInputStart = inputFrameFor(outputFrame);
  // An empty window makes the next process pull from the caller's repositioned input.
  mInputCount = 0;
  mInputEnded = false;
}

// Makes mInput hold inputFrame and, unless the input has ended, the frame after it.
bool LinearResampler::ensureInput(const Pull& pull, uint64_t inputFrame) {
  // Pulls while inputFrame's neighbour is missing; at most one held frame survives the shift, so
  // it plus a full chunk fits the window.
  while (!mInputEnded && inputFrame + 1 >= mInputStart + mInputCount) {
    // Frames before inputFrame are done with; the rest moves to the front.
    const uint64_t end = mInputStart + mInputCount;
    const uint64_t keepFrom = std::min(inputFrame, end);
    const size_t drop = static_cast<size_t>(keepFrom - mInputStart);
    for (size_t ch = 0; ch < mInput.getNumChannels(); ++ch)
      std::copy_n(mInput.getChannel(ch) + drop, mInputCount - drop, mInput.getChannel(ch));
    mInputStart = keepFrom;
    mInputCount -= drop;
    const size_t pulled = pull(&mPulled, kInputChunkFrames);
    if (pulled == 0) mInputEnded = true;
    for (size_t ch = 0; ch < mInput.getNumChannels(); ++ch)
      std::copy_n(mPulled.getChannel(ch), pulled, mInput.getChannel(ch) + mInputCount);
    mInputCount += pulled;
  }
  // False past the last input frame, which ends process early.
  return inputFrame < mInputStart + mInputCount;
}

size_t LinearResampler::process(const Pull& pull, Buffer* output, size_t numFrames) {
  size_t produced = 0;
  while (produced < numFrames) {
    // At 48000 from 44100, output frame 3 gives position 132300, input frame 2 and fraction 36300
    // / 48000 = 0.756.
    const uint64_t position = mOutputFrame * mInputRate;
    const uint64_t inputFrame = position / mOutputRate;
    if (!ensureInput(pull, inputFrame)) break;
    const float fraction =
        static_cast<float>(position % mOutputRate) / static_cast<float>(mOutputRate);
    const size_t i = static_cast<size_t>(inputFrame - mInputStart);
    // Past the last input frame the last one is held.
    const size_t next = std::min(i + 1, mInputCount - 1);
    for (size_t ch = 0; ch < output->getNumChannels(); ++ch) {
      const float* in = mInput.getChannel(ch);
      output->getChannel(ch)[produced] = in[i] + (in[next] - in[i]) * fraction;
    }
    ++produced;
    ++mOutputFrame;
  }
  return produced;
}

}  // namespace fw::audio
