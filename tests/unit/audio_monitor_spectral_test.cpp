#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "audio/BufferPlayerNode.h"
#include "audio/Context.h"
#include "audio_test_fixtures.h"

using namespace fw::audio;

namespace {

constexpr double kRate = 44100;

// The magnitude a full-scale sine at a bin centre gives: half the sum of the symmetric
// Blackman window of 512, over 512 (about 0.2096).
double fullScaleBinMagnitude() {
  double sum = 0;
  for (int i = 0; i < 512; ++i)
    sum += 0.42 - 0.5 * std::cos(2 * std::numbers::pi * i / 511) +
           0.08 * std::cos(4 * std::numbers::pi * i / 511);
  return 0.5 * sum / 512;
}

double binCentre(int bin) {
  return bin * kRate / 512;
}

// A player of a prepared signal feeding only a monitor on an offline context.
struct MonitoredSignal {
  MonitoredSignal(BufferRef signal, size_t framesPerBlock = 512,
                  MonitorSpectralNode::Format format = MonitorSpectralNode::Format())
      : context(Context::createOffline(44100, framesPerBlock)),
        player(context->makeNode(new BufferPlayerNode(std::move(signal)))),
        monitor(context->makeNode(new MonitorSpectralNode(format))) {
    player >> monitor;
    player->start();
  }
  void renderBlocks(size_t count) { audio_test::render(*context, count); }

  std::shared_ptr<Context> context;
  std::shared_ptr<BufferPlayerNode> player;
  MonitorSpectralNodeRef monitor;
};

// Two signals one after the other.
BufferRef concatenate(const Buffer& first, const Buffer& second) {
  auto out = std::make_shared<Buffer>(first.getNumFrames() + second.getNumFrames(),
                                      first.getNumChannels());
  for (size_t ch = 0; ch < out->getNumChannels(); ++ch) {
    std::copy_n(first.getChannel(ch), first.getNumFrames(), out->getChannel(ch));
    std::copy_n(second.getChannel(ch), second.getNumFrames(),
                out->getChannel(ch) + first.getNumFrames());
  }
  return out;
}

TEST(MonitorSpectral, SilenceGivesZerosInEveryBin) {
  MonitoredSignal graph(std::make_shared<Buffer>(512 * 6, 2));
  for (int call = 0; call < 5; ++call) {
    graph.renderBlocks(1);
    const std::vector<float>& spectrum = graph.monitor->getMagSpectrum();
    ASSERT_EQ(spectrum.size(), 256u);
    for (size_t k = 0; k < spectrum.size(); ++k) ASSERT_EQ(spectrum[k], 0.0f) << "bin " << k;
  }
}

struct ToneCase {
  int bin;
  float factor;
  std::vector<float> amplitudes;  // left, right
  float settledLevel;             // bin value × factor once settled
};

void PrintTo(const ToneCase& c, std::ostream* os) {
  *os << "bin " << c.bin << ", amplitudes " << c.amplitudes[0] << " " << c.amplitudes[1];
}

class MonitorTone : public testing::TestWithParam<ToneCase> {};

TEST_P(MonitorTone, EachFreshWindowMovesTheBinHalfwayToItsMagnitude) {
  const ToneCase& c = GetParam();
  MonitoredSignal graph(audio_test::sine(512 * 20, binCentre(c.bin), c.amplitudes));
  const float averageAmplitude = (c.amplitudes[0] + c.amplitudes[1]) / 2;
  const double target = fullScaleBinMagnitude() * averageAmplitude;

  double expected = 0;
  for (int call = 1; call <= 12; ++call) {
    graph.renderBlocks(1);
    const std::vector<float>& spectrum = graph.monitor->getMagSpectrum();
    expected = 0.5 * expected + 0.5 * target;
    ASSERT_NEAR(spectrum[c.bin], expected, 1.5e-4) << "call " << call;
    // The window keeps the tone within its main lobe; far bins stay near silent.
    EXPECT_LT(spectrum[c.bin + 6], 1e-3 * target) << "call " << call;
    EXPECT_LT(spectrum[1], 1e-4) << "call " << call;
  }
  EXPECT_NEAR(graph.monitor->getMagSpectrum()[c.bin] * c.factor, c.settledLevel, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Levels, MonitorTone,
                         testing::Values(ToneCase{83, 7, {1, 1}, 1.467f},
                                         ToneCase{121, 20, {1, 1}, 4.19f},
                                         // The channels are averaged: one silent halves it.
                                         ToneCase{83, 7, {1, 0}, 0.7335f}),
                         [](const testing::TestParamInfo<ToneCase>& info) {
                           return "Bin" + std::to_string(info.param.bin) +
                                  (info.param.amplitudes[1] == 0 ? "LeftOnly" : "BothChannels");
                         });

TEST(MonitorSpectral, FewerThanAWindowUnreadAnalysesThePreviousWindowAgain) {
  // Blocks of 256 frames fill a 512-frame window every second block.
  MonitoredSignal graph(audio_test::sine(256 * 10, binCentre(83), {1, 1}), 256,
                        MonitorSpectralNode::Format().windowSize(512));
  const double target = fullScaleBinMagnitude();

  graph.renderBlocks(1);
  const std::vector<float>& spectrum = graph.monitor->getMagSpectrum();
  ASSERT_EQ(spectrum.size(), 256u);
  for (size_t k = 0; k < spectrum.size(); ++k)
    ASSERT_EQ(spectrum[k], 0.0f) << "before the first full window, bin " << k;

  // Full window, then half a window unread (the same window again), then a full one.
  const double expected[] = {0.5 * target, 0.75 * target, 0.875 * target};
  for (double value : expected) {
    graph.renderBlocks(1);
    EXPECT_NEAR(graph.monitor->getMagSpectrum()[83], value, 1.5e-4);
  }
}

TEST(MonitorSpectral, DefaultWindowIsTheContextsBlock) {
  MonitoredSignal graph(std::make_shared<Buffer>(256, 2), 256);
  EXPECT_EQ(graph.monitor->getWindowSize(), 256u);
  EXPECT_EQ(graph.monitor->getMagSpectrum().size(), 128u);
}

TEST(MonitorSpectral, CaptureHoldsTwoWindowsAndKeepsTheOlderFrames) {
  const auto low = audio_test::sine(512 * 2, binCentre(83), {1, 1});
  const auto high = audio_test::sine(512 * 4, binCentre(121), {1, 1});
  MonitoredSignal graph(concatenate(*low, *high));
  const double target = fullScaleBinMagnitude();

  // Five blocks unread: only the first two (bin 83) fit; the next three are not captured.
  graph.renderBlocks(5);
  const double expected83[] = {0.5 * target, 0.75 * target, 0.875 * target};
  for (double value : expected83) {
    const std::vector<float>& spectrum = graph.monitor->getMagSpectrum();
    EXPECT_NEAR(spectrum[83], value, 1.5e-4);
    EXPECT_LT(spectrum[121], 1e-3 * target);
  }
  // With room again the capture resumes with the next block.
  graph.renderBlocks(1);
  EXPECT_NEAR(graph.monitor->getMagSpectrum()[121], 0.5 * target, 1.5e-4);
}

TEST(MonitorSpectral, TakesItsInputsChannelCount) {
  for (size_t channels : {1u, 2u}) {
    MonitoredSignal graph(std::make_shared<Buffer>(512, channels));
    EXPECT_EQ(graph.monitor->getNumChannels(), channels);
  }
}

TEST(MonitorSpectral, ContextStopsPullingAMonitorOnceItIsReleased) {
  MonitoredSignal graph(audio_test::sine(512 * 10, binCentre(83), {1, 1}));
  graph.renderBlocks(2);
  EXPECT_EQ(graph.player->getReadPosition(), 1024u);
  graph.monitor.reset();
  // Nothing else pulls the player; a stale monitor would still be pulled (and dangle).
  graph.renderBlocks(2);
  EXPECT_EQ(graph.player->getReadPosition(), 1024u);
}

}  // namespace
