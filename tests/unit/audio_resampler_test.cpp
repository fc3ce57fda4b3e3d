#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "audio/LinearResampler.h"

using fw::audio::Buffer;
using fw::audio::LinearResampler;

namespace {

// Input frame i holds the value i (channel 1: -i), handed out in chunks of a cycling size, so
// the resampler sees ragged pulls; its output must then be the exact fractional positions.
class RampInput {
 public:
  RampInput(size_t numFrames, std::vector<size_t> chunkSizes)
      : mNumFrames(numFrames), mChunkSizes(std::move(chunkSizes)) {}

  void seek(size_t frame) { mNext = frame; }

  size_t pull(Buffer* buffer, size_t numFrames) {
    const size_t chunk = mChunkSizes[mPulls++ % mChunkSizes.size()];
    const size_t count = std::min({numFrames, chunk, mNumFrames - mNext});
    for (size_t i = 0; i < count; ++i) {
      buffer->getChannel(0)[i] = static_cast<float>(mNext + i);
      buffer->getChannel(1)[i] = -static_cast<float>(mNext + i);
    }
    mNext += count;
    return count;
  }

 private:
  size_t mNumFrames;
  std::vector<size_t> mChunkSizes;
  size_t mNext = 0;
  size_t mPulls = 0;
};

struct ResampleCase {
  size_t inputRate;
  size_t outputRate;
  size_t inputFrames;
  std::vector<size_t> chunkSizes;
};

void PrintTo(const ResampleCase& c, std::ostream* os) {
  *os << c.inputRate << " to " << c.outputRate << " Hz, " << c.inputFrames << " frames";
}

class Resample : public testing::TestWithParam<ResampleCase> {};

TEST_P(Resample, InterpolatesAtExactPositionsAcrossPullsAndHoldsTheLastFrame) {
  const ResampleCase& c = GetParam();
  LinearResampler resampler(2, c.inputRate, c.outputRate);
  RampInput input(c.inputFrames, c.chunkSizes);
  const auto pull = [&](Buffer* b, size_t n) { return input.pull(b, n); };

  const size_t expectedFrames = (c.inputFrames * c.outputRate + c.inputRate - 1) / c.inputRate;
  EXPECT_EQ(resampler.outputFramesFor(c.inputFrames), expectedFrames);

  Buffer out(expectedFrames + 100, 2);
  Buffer block(333, 2);
  size_t total = 0;
  while (size_t got = resampler.process(pull, &block, 333)) {
    for (size_t ch = 0; ch < 2; ++ch)
      std::copy_n(block.getChannel(ch), got, out.getChannel(ch) + total);
    total += got;
  }
  ASSERT_EQ(total, expectedFrames);
  const double last = static_cast<double>(c.inputFrames - 1);
  for (size_t n = 0; n < total; ++n) {
    const double position =
        std::min(last, static_cast<double>(n) * c.inputRate / static_cast<double>(c.outputRate));
    ASSERT_NEAR(out.getChannel(0)[n], position, 1e-3 * (1 + position)) << "frame " << n;
    ASSERT_NEAR(out.getChannel(1)[n], -position, 1e-3 * (1 + position)) << "frame " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, Resample,
                         testing::Values(ResampleCase{44100, 48000, 20000, {4096}},
                                         ResampleCase{44100, 48000, 9000, {1, 7, 300}},
                                         ResampleCase{48000, 44100, 9000, {5000, 3}},
                                         ResampleCase{48000, 8000, 20000, {2, 4096}},
                                         ResampleCase{22050, 44100, 5001, {64}}),
                         [](const testing::TestParamInfo<ResampleCase>& info) {
                           return "From" + std::to_string(info.param.inputRate) + "To" +
                                  std::to_string(info.param.outputRate) + "Case" +
                                  std::to_string(info.index);
                         });

TEST(Resample, ResetContinuesAsIfReadFromTheStart) {
  LinearResampler resampler(2, 44100, 48000);
  RampInput input(10000, {4096});
  const auto pull = [&](Buffer* b, size_t n) { return input.pull(b, n); };
  Buffer earlier(700, 2);
  ASSERT_EQ(resampler.process(pull, &earlier, 700), 700u);

  const size_t frame = 5555;
  resampler.reset(frame);
  input.seek(resampler.inputFrameFor(frame));
  Buffer out(10, 2);
  ASSERT_EQ(resampler.process(pull, &out, 10), 10u);
  for (size_t i = 0; i < 10; ++i)
    EXPECT_NEAR(out.getChannel(0)[i], (frame + i) * 44100.0 / 48000.0, 1e-2) << i;
}

}  // namespace
