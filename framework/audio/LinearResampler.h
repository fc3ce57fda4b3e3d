#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "audio/Buffer.h"

namespace fw::audio {

// Converts a stream between sample rates by linear interpolation between neighbouring input
// frames. Positions are kept as exact fractions so that long streams do not drift.
class LinearResampler {
 public:
  // Fills the start of the buffer with up to numFrames input frames; 0 means the end.
  using Pull = std::function<size_t(Buffer* buffer, size_t numFrames)>;

  LinearResampler(size_t numChannels, size_t inputRate, size_t outputRate);

  // The output length of an input of inputFrames frames.
  size_t outputFramesFor(size_t inputFrames) const;
  // The input frame that output frame outputFrame starts from.
  size_t inputFrameFor(size_t outputFrame) const;

  // Writes up to numFrames output frames at the start of output; fewer only at the end.
  size_t process(const Pull& pull, Buffer* output, size_t numFrames);
  // Continues from output frame outputFrame; the caller repositions its input at
  // inputFrameFor(outputFrame).
  void reset(size_t outputFrame);

 private:
  bool ensureInput(const Pull& pull, uint64_t inputFrame);

  uint64_t mInputRate;
  uint64_t mOutputRate;
  Buffer mInput;
  Buffer mPulled;
  uint64_t mInputStart = 0;  // input frame held at mInput's frame 0
  size_t mInputCount = 0;
  bool mInputEnded = false;
  uint64_t mOutputFrame = 0;
};

}  // namespace fw::audio
