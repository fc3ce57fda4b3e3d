#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "audio/Load.h"
#include "audio/Resampler.h"
#include "resources/Resources.h"

using fw::audio::Buffer;
using fw::audio::Resampler;

namespace {

constexpr double kPi = std::numbers::pi;

// The modified Bessel function I0, by its power series.
double besselI0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 60; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// The reference: band-limited interpolation evaluated directly at every output position, a
// sinc cut off at 20 kHz under a Kaiser window (beta 12: sidelobes near -120 dB) reaching 512
// input frames to either side. Slow and plain, and nothing like the filters under test. Output
// frame n lies at input position n * inputRate / outputRate; the weights of each of the
// outputRate / gcd positions between two input frames are worked out once.
class ReferenceResampler {
 public:
  static constexpr long kReach = 512;

  ReferenceResampler(long inputRate, long outputRate, double cutoffHz = 20000)
      : mInputRate(inputRate),
        mOutputRate(outputRate),
        mCutoff(cutoffHz / static_cast<double>(inputRate)),
        mWindowNorm(besselI0(kBeta)) {}

  // Output frame n from input frames [0, count).
  double at(const float* input, long count, long n) {
    const long centre = n * mInputRate / mOutputRate;
    const long phase = n * mInputRate % mOutputRate;
    const std::vector<double>& weights = weightsFor(phase);
    double sum = 0;
    for (long k = std::max(0L, centre - kReach + 1); k <= std::min(count - 1, centre + kReach); ++k)
      sum += input[k] * weights[static_cast<size_t>(k - centre + kReach - 1)];
    return sum;
  }

  // The input position of output frame n.
  double positionOf(long n) const {
    return static_cast<double>(n) * static_cast<double>(mInputRate) /
           static_cast<double>(mOutputRate);
  }

 private:
  static constexpr double kBeta = 12;

  const std::vector<double>& weightsFor(long phase) {
    std::vector<double>& weights = mWeights[phase];
    if (weights.empty()) {
      const double fraction = static_cast<double>(phase) / static_cast<double>(mOutputRate);
      for (long offset = -kReach + 1; offset <= kReach; ++offset)
        weights.push_back(kernel(fraction - static_cast<double>(offset)));
    }
    return weights;
  }

  double kernel(double t) const {
    const double r = t / kReach;
    if (std::abs(r) >= 1) return 0;
    const double x = 2 * mCutoff * t;
    const double sinc = x == 0 ? 1 : std::sin(kPi * x) / (kPi * x);
    return 2 * mCutoff * sinc * besselI0(kBeta * std::sqrt(1 - r * r)) / mWindowNorm;
  }

  long mInputRate;
  long mOutputRate;
  double mCutoff;  // cycles per input frame
  double mWindowNorm;
  std::map<long, std::vector<double>> mWeights;
};

double decibels(double signalPower, double errorPower) {
  return 10 * std::log10(signalPower / errorPower);
}

// Resamples the whole input, pulled in chunks of a cycling size and written in blocks of 333.
std::vector<Buffer> resampleAll(Resampler& resampler, const Buffer& input,
                                const std::vector<size_t>& chunkSizes, size_t* total) {
  size_t next = 0, pulls = 0;
  const auto pull = [&](Buffer* buffer, size_t numFrames) {
    const size_t count =
        std::min({numFrames, chunkSizes[pulls++ % chunkSizes.size()], input.getNumFrames() - next});
    for (size_t ch = 0; ch < input.getNumChannels(); ++ch)
      std::copy_n(input.getChannel(ch) + next, count, buffer->getChannel(ch));
    next += count;
    return count;
  };
  std::vector<Buffer> blocks;
  *total = 0;
  while (true) {
    Buffer block(333, input.getNumChannels());
    const size_t got = resampler.process(pull, &block, 333);
    if (got == 0) break;
    *total += got;
    blocks.push_back(std::move(block));
  }
  return blocks;
}

// Frame i of channel ch of blocks of 333 frames.
float frameOf(const std::vector<Buffer>& blocks, size_t ch, size_t i) {
  return blocks[i / 333].getChannel(ch)[i % 333];
}

Buffer tones(size_t numFrames, double rate, double leftHz, double rightHz) {
  Buffer buffer(numFrames, 2);
  for (size_t i = 0; i < numFrames; ++i) {
    buffer.getChannel(0)[i] = static_cast<float>(0.5 * std::sin(2 * kPi * leftHz * i / rate));
    buffer.getChannel(1)[i] = static_cast<float>(0.25 * std::sin(2 * kPi * rightHz * i / rate));
  }
  return buffer;
}

struct RateCase {
  size_t inputRate;
  size_t outputRate;
  size_t inputFrames;
  std::vector<size_t> chunkSizes;
};

void PrintTo(const RateCase& c, std::ostream* os) {
  *os << c.inputRate << " to " << c.outputRate << " Hz, " << c.inputFrames << " frames";
}

class Resample : public testing::TestWithParam<RateCase> {};

TEST_P(Resample, GivesTheInputsLengthAtTheNewRateWithItsTonesIntact) {
  const RateCase& c = GetParam();
  // Tones under both rates' Nyquist frequencies.
  const double leftHz = 1000, rightHz = 3100;
  const Buffer input = tones(c.inputFrames, static_cast<double>(c.inputRate), leftHz, rightHz);
  Resampler resampler(2, c.inputRate, c.outputRate);
  size_t total = 0;
  const std::vector<Buffer> out = resampleAll(resampler, input, c.chunkSizes, &total);

  const size_t expectedFrames = (c.inputFrames * c.outputRate + c.inputRate - 1) / c.inputRate;
  EXPECT_EQ(resampler.outputFramesFor(c.inputFrames), expectedFrames);
  ASSERT_EQ(total, expectedFrames);
  // Away from the tones' abrupt start and end, where any band-limited filter rings.
  const size_t edge = c.outputRate / 20;
  double signal = 0, error = 0;
  for (size_t i = edge; i + edge < total; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(c.outputRate);
    const double left = 0.5 * std::sin(2 * kPi * leftHz * t);
    const double right = 0.25 * std::sin(2 * kPi * rightHz * t);
    signal += left * left + right * right;
    error += std::pow(frameOf(out, 0, i) - left, 2) + std::pow(frameOf(out, 1, i) - right, 2);
  }
  EXPECT_GT(decibels(signal, error), 90);
}

INSTANTIATE_TEST_SUITE_P(Rates, Resample,
                         testing::Values(RateCase{44100, 48000, 44100, {4096}},
                                         RateCase{44100, 48000, 30011, {1, 7, 300}},
                                         RateCase{48000, 44100, 48000, {5000, 3}},
                                         RateCase{48000, 8000, 48000, {2, 4096}},
                                         RateCase{22050, 44100, 22051, {64}}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                           return "From" + std::to_string(info.param.inputRate) + "To" +
                                  std::to_string(info.param.outputRate) + "Case" +
                                  std::to_string(info.index);
                         });

TEST(Resample, RaggedPullsGiveWhatEvenOnesGive) {
  const Buffer input = tones(30000, 44100, 440, 5000);
  Resampler even(2, 44100, 48000), ragged(2, 44100, 48000);
  size_t evenTotal = 0, raggedTotal = 0;
  const std::vector<Buffer> a = resampleAll(even, input, {4096}, &evenTotal);
  const std::vector<Buffer> b = resampleAll(ragged, input, {1, 7, 300, 4095}, &raggedTotal);
  ASSERT_EQ(evenTotal, raggedTotal);
  for (size_t ch = 0; ch < 2; ++ch)
    for (size_t i = 0; i < evenTotal; ++i)
      ASSERT_NEAR(frameOf(a, ch, i), frameOf(b, ch, i), 1e-6) << "channel " << ch << " frame " << i;
}

TEST(Resample, DownsamplingRemovesWhatTheNewRateCannotCarry) {
  // 6 kHz cannot exist at 8 kHz: it must go, not fold down to 2 kHz.
  const Buffer input = tones(48000, 48000, 6000, 6000);
  Resampler resampler(2, 48000, 8000);
  size_t total = 0;
  const std::vector<Buffer> out = resampleAll(resampler, input, {4096}, &total);
  double power = 0;
  for (size_t i = 800; i + 800 < total; ++i) power += std::pow(frameOf(out, 0, i), 2);
  const double tonePower = 0.5 * 0.5 / 2 * static_cast<double>(total - 1600);
  EXPECT_GT(decibels(tonePower, power), 90);
}

TEST(Resample, RestartingContinuesAsAnUnbrokenRunWould) {
  const Buffer input = tones(100000, 44100, 440, 5000);
  Resampler whole(2, 44100, 48000);
  size_t total = 0;
  const std::vector<Buffer> unbroken = resampleAll(whole, input, {4096}, &total);

  Resampler resampler(2, 44100, 48000);
  for (size_t frame : {size_t{0}, size_t{1}, size_t{5555}, size_t{20011}, total - 100}) {
    SCOPED_TRACE("restart at " + std::to_string(frame));
    size_t next = resampler.restartAt(frame);
    ASSERT_LE(next, frame * 44100 / 48000);
    const auto pull = [&](Buffer* buffer, size_t numFrames) {
      const size_t count = std::min(numFrames, input.getNumFrames() - next);
      for (size_t ch = 0; ch < 2; ++ch)
        std::copy_n(input.getChannel(ch) + next, count, buffer->getChannel(ch));
      next += count;
      return count;
    };
    Buffer out(1000, 2);
    const size_t got = resampler.process(pull, &out, 1000);
    ASSERT_EQ(got, std::min<size_t>(1000, total - frame));
    for (size_t ch = 0; ch < 2; ++ch)
      for (size_t i = 0; i < got; ++i)
        ASSERT_NEAR(out.getChannel(ch)[i], frameOf(unbroken, ch, frame + i), 1e-6)
            << "channel " << ch << " frame " << frame + i;
  }
}

TEST(Resample, TheTrackAt48000HzIsWithinNinetyDecibelsOfAReferenceResampling) {
  // A loud stretch of the track, with the reference's reach of input around it. fromInput is a
  // multiple of 147 input frames, so that it lies exactly on an output frame (160 of them).
  const size_t fromInput = 60 * 44100, inputFrames = 44100 + 4 * ReferenceResampler::kReach;
  const fw::audio::SourceFileRef native =
      fw::audio::load(fw::loadResource("../resources/wikistep2.mp3", 129, "MP3"), 44100);
  native->seek(fromInput);
  Buffer input(inputFrames, 2);
  ASSERT_EQ(native->read(&input, 0, inputFrames), inputFrames);

  // The voice's own path: the track's decoder at the device's rate.
  const fw::audio::SourceFileRef resampled = native->cloneWithFormat(48000);
  const size_t skip = 2 * ReferenceResampler::kReach / 147 * 160;
  const size_t outputFrames = 48000;
  resampled->seek(fromInput / 147 * 160 + skip);
  Buffer output(outputFrames, 2);
  ASSERT_EQ(resampled->read(&output, 0, outputFrames), outputFrames);

  ReferenceResampler reference(44100, 48000);
  double signal = 0, error = 0;
  for (size_t ch = 0; ch < 2; ++ch) {
    for (size_t i = 0; i < outputFrames; ++i) {
      const double expected = reference.at(input.getChannel(ch), static_cast<long>(inputFrames),
                                           static_cast<long>(skip + i));
      signal += expected * expected;
      error += std::pow(output.getChannel(ch)[i] - expected, 2);
    }
  }
  const double measured = decibels(signal, error);
  std::printf("the track at 48000 Hz: signal %.1f dB above its error\n", measured);
  EXPECT_GT(measured, 90);
}

TEST(Resample, TheReferenceItselfHoldsTonesTo110Decibels) {
  // What the track's comparison can tell: the reference against the exact tones it interpolates.
  const Buffer input = tones(8192, 44100, 1000, 15000);
  ReferenceResampler reference(44100, 48000);
  double signal = 0, error = 0;
  for (long n = 3300; n < 5300; ++n) {
    const double t = reference.positionOf(n) / 44100;
    for (size_t ch = 0; ch < 2; ++ch) {
      const double exact =
          ch == 0 ? 0.5 * std::sin(2 * kPi * 1000 * t) : 0.25 * std::sin(2 * kPi * 15000 * t);
      signal += exact * exact;
      error += std::pow(reference.at(input.getChannel(ch), 8192, n) - exact, 2);
    }
  }
  EXPECT_GT(decibels(signal, error), 110);
}

}  // namespace
