#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "audio/Buffer.h"

struct soxr;

namespace fw::audio {

// Converts a stream between two fixed sample rates with libsoxr's high-quality band-limited
// filter (20-bit precision, linear phase): on the track at 48 kHz its error lies about 110 dB
// below the music, where interpolating between neighbouring frames left it 38 dB below, an
// audible haze of aliasing. A rate that changes within a stream is left out.
class Resampler {
 public:
  // Fills the start of the buffer with up to numFrames input frames; 0 means the end.
  using Pull = std::function<size_t(Buffer* buffer, size_t numFrames)>;

  // Throws AudioFileExc when libsoxr cannot make the filter.
  Resampler(size_t numChannels, size_t inputRate, size_t outputRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // The output length of an input of inputFrames frames.
  size_t outputFramesFor(size_t inputFrames) const;

  // Writes up to numFrames output frames at the start of output; fewer only at the end.
  size_t process(const Pull& pull, Buffer* output, size_t numFrames);
  // Continues from output frame outputFrame, as an unbroken run from the start would. Returns
  // the input frame from which the caller's input must go on.
  size_t restartAt(size_t outputFrame);

 private:
  // Runs the filter into output from frame from on, for up to numFrames frames, pulling input
  // when the last pull is used up; 0 only once the input and the filter's tail are done.
  size_t filter(const Pull& pull, Buffer* output, size_t from, size_t numFrames);

  size_t mNumChannels;
  uint64_t mInputRate;
  uint64_t mOutputRate;
  soxr* mSoxr = nullptr;
  Buffer mInput;
  size_t mInputOffset = 0;  // the first frame of mInput not yet given to the filter
  size_t mInputCount = 0;   // frames of mInput not yet given to the filter
  std::vector<const float*> mInputChannels;
  std::vector<float*> mOutputChannels;
  Buffer mScratch;            // output frames dropped after a restart
  uint64_t mInputStart = 0;   // the input frame the filter started from
  uint64_t mInputFrames = 0;  // input frames pulled since then
  uint64_t mOutputFrame = 0;  // the output frame process writes next
  uint64_t mDropFrames = 0;   // filter output still to drop before mOutputFrame
  bool mInputEnded = false;
  bool mFilterFed = false;  // the filter has been given input or asked for output
};

}  // namespace fw::audio
