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
  // About three seconds of play, read at the demo's frame rate, watching the decoder's lead.
  size_t smallestLead = FilePlayerNode::kRingFrames;
  std::vector<float> levels;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 3s) {
    smallestLead = std::min(smallestLead, player->getReadAheadFrames());
    levels = spectrum->getMagSpectrum();
    std::this_thread::sleep_for(33ms);
  }
  const double played = static_cast<double>(player->getReadPosition()) / 44100;
  EXPECT_GT(played, 2.0);
  EXPECT_LT(played, 4.0);
  EXPECT_EQ(player->getUnderrunCount(), 0u);
  EXPECT_GT(smallestLead, 8192u);
  EXPECT_TRUE(voice->isPlaying());

  // 440 Hz falls between bins 5 and 6 (86.1 Hz each).
  ASSERT_EQ(levels.size(), 256u);
  EXPECT_GT(levels[5], 0.01f);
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
