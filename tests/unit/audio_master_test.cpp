#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/Context.h"
#include "audio/FilePlayerNode.h"
#include "audio_test_fixtures.h"

// The master context on SDL's dummy driver (set by CTest), which pulls in real time.
using namespace fw::audio;
using namespace std::chrono_literals;

namespace {

TEST(MasterContext, OpensTheDefaultDeviceAt44100HzWith512FrameBlocks) {
  Context* context = master();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context, Context::master());
  EXPECT_EQ(context->getSampleRate(), 44100u);
  EXPECT_EQ(context->getFramesPerBlock(), 512u);
  EXPECT_EQ(context->getNumOutputChannels(), 2u);
}

// The calls the demo makes at start-up, in its order.
TEST(MasterContext, DemoGraphStreamsWithoutUnderrunsAndFeedsTheMonitor) {
  SourceFileRef sourceFile = load(audio_test::toneFile("tone_stereo_5s"), 0);
  VoiceRef voice = Voice::create(sourceFile, Voice::Options());
  voice->start();
  voice->setVolume(0.9f);
  Context* context = master();
  NodeRef playerNode = voice->getInputNode();
  MonitorSpectralNodeRef spectrum =
      context->makeNode(new MonitorSpectralNode(MonitorSpectralNode::Format()));
  playerNode >> spectrum;
  EXPECT_TRUE(context->isEnabled());
  EXPECT_EQ(spectrum->getNumChannels(), 2u);

  auto* player = dynamic_cast<FilePlayerNode*>(playerNode.get());
  ASSERT_NE(player, nullptr) << "a track over 96,000 frames streams";
  // Start-up decodes a few blocks ahead; while the device plays, the reading thread keeps the
  // ring topped up far beyond that. Every wait is for a condition, with room for a busy machine.
  const auto secondsPlayed = [&] { return static_cast<double>(player->getReadPosition()) / 44100; };
  const auto decoderFarAhead = [&] {
    return player->getReadAheadFrames() >= FilePlayerNode::kRingFrames / 2;
  };
  ASSERT_TRUE(audio_test::waitUntil(decoderFarAhead, 30s));
  ASSERT_TRUE(audio_test::waitUntil([&] { return secondsPlayed() > 1.0; }, 30s));
  EXPECT_TRUE(audio_test::waitUntil(decoderFarAhead, 30s)) << "the ring is refilled as it plays";
  ASSERT_TRUE(audio_test::waitUntil([&] { return secondsPlayed() > 2.0; }, 30s));
  EXPECT_EQ(player->getUnderrunCount(), 0u);
  EXPECT_TRUE(voice->isPlaying());

  // Read as the demo reads it, once a frame: each read takes the next captured window and
  // smooths. 440 Hz falls between bins 5 and 6 (86.1 Hz each).
  std::vector<float> levels;
  EXPECT_TRUE(audio_test::waitUntil(
      [&] {
        levels = spectrum->getMagSpectrum();
        std::this_thread::sleep_for(33ms);
        return levels.size() == 256u && levels[5] > 0.01f;
      },
      30s));
  ASSERT_EQ(levels.size(), 256u);
  EXPECT_LT(levels[83], 0.001f);

  voice->stop();
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_EQ(player->getReadPosition(), 0u);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(player->getReadPosition(), 0u);
  EXPECT_EQ(player->getUnderrunCount(), 0u);

  voice.reset();
  EXPECT_TRUE(context->getOutput()->getInputs().empty());
  EXPECT_TRUE(spectrum->getInputs().empty());
}

}  // namespace
