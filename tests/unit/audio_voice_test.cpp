/*
 * Plays tone files through a Voice on an offline context with blocks of 512 frames, and checks the
 * output sample by sample against the track decoded at the context's rate. VoiceGraph owns the
 * context, source, voice and its player, and play() renders one block at a time, first waiting for
 * a streaming player's read-ahead. The parameterized tests run once with the track held in memory
 * and once streamed, chosen by the threshold passed to Voice::Options. The remaining tests cover
 * the default options, volume, mono spreading, the context's rate and Pan2dNode's gains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "audio/BufferPlayerNode.h"
#include "audio/Context.h"
#include "audio/FilePlayerNode.h"
#include "audio_test_fixtures.h"

using namespace fw::audio;

namespace {

// A voice on an offline context, pulled block by block by the test.
class VoiceGraph {
 public:
  // Members are built in declaration order, so mContext and mSource exist before the voice uses
  // them, and mVoice before mPlayer is taken from its input node.
  VoiceGraph(const std::string& tone, size_t maxFramesForBufferPlayback, size_t sampleRate = 44100)
      : mContext(Context::createOffline(sampleRate, 512)),
        mSource(load(audio_test::toneFile(tone), 0)),
        mVoice(Voice::create(mSource, Voice::Options()
                                          .maxFramesForBufferPlayback(maxFramesForBufferPlayback)
                                          .context(mContext.get()))),
        mPlayer(std::dynamic_pointer_cast<SamplePlayerNode>(mVoice->getInputNode())) {}

  Context& context() { return *mContext; }
  VoiceRef& voice() { return mVoice; }
  SamplePlayerNode& player() { return *mPlayer; }
  // Null when the voice plays from memory, which is how play() and the tests tell the two kinds
  // apart.
  FilePlayerNode* streamingPlayer() { return dynamic_cast<FilePlayerNode*>(mPlayer.get()); }
  // The track as the voice's player reads it: in the context's rate and the track's channels.
  BufferRef decoded() { return mSource->cloneWithFormat(mContext->getSampleRate())->loadBuffer(); }

  // Renders blocks; a streaming player first gets the time to decode what the block needs.
  std::vector<float> play(size_t numBlocks) {
    std::vector<float> out;
    for (size_t b = 0; b < numBlocks; ++b) {
      if (FilePlayerNode* file = streamingPlayer()) {
        // Frames still to come, clamped at zero; with 1000 frames and position 900 the wait needs
        // only 100 frames of read-ahead, not a full block, so the last block does not time out.
        const size_t left =
            file->getNumFrames() - std::min(file->getNumFrames(), file->getReadPosition());
        // A timeout only records a failure; the block is rendered anyway.
        EXPECT_TRUE(audio_test::waitUntil(
            [&] { return file->getReadAheadFrames() >= std::min<size_t>(512, left); }));
      }
      const std::vector<float> block = audio_test::render(*mContext, 1);
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  }

 private:
  std::shared_ptr<Context> mContext;
  SourceFileRef mSource;
  VoiceRef mVoice;
  SamplePlayerNodeRef mPlayer;
};

// Interleaved stereo output against track frames [first, first + count) × gain.
void expectTrack(const std::vector<float>& out, size_t outFrame, const Buffer& track, size_t first,
                 size_t count, float gain) {
  // Exact equality: the voice must give the decoded track multiplied by gain, bit for bit. Output
  // is read as interleaved stereo, two samples per frame.
  for (size_t i = 0; i < count; ++i)
    for (size_t ch = 0; ch < 2; ++ch)
      ASSERT_EQ(out[(outFrame + i) * 2 + ch], track.getChannel(ch)[first + i] * gain)
          << "frame " << first + i << " channel " << ch;
}

void expectSilence(const std::vector<float>& out, size_t fromFrame, size_t toFrame) {
  // Frames are doubled into sample indices of interleaved stereo.
  for (size_t i = fromFrame * 2; i < toFrame * 2; ++i) ASSERT_EQ(out[i], 0.0f) << "sample " << i;
}

struct PlayerKind {
  const char* name;
  // 96000 lets two_tones_stereo play from memory; 0 forces a streaming FilePlayerNode.
  size_t maxFramesForBufferPlayback;
};

void PrintTo(const PlayerKind& kind, std::ostream* os) {
  *os << kind.name;
}

class VoicePlayback : public testing::TestWithParam<PlayerKind> {
 protected:
  // Each test gets a fresh graph, so no state carries over between tests.
  VoiceGraph graph{"two_tones_stereo", GetParam().maxFramesForBufferPlayback};
};

TEST_P(VoicePlayback, PlaysTheTrackOnceScaledByTheVolumeThenFallsSilent) {
  EXPECT_FALSE(graph.voice()->isPlaying());
  EXPECT_TRUE(graph.context().isEnabled());
  graph.voice()->start();
  graph.voice()->setVolume(0.9f);
  EXPECT_FLOAT_EQ(graph.voice()->getVolume(), 0.9f);
  EXPECT_TRUE(graph.voice()->isPlaying());

  const BufferRef track = graph.decoded();
  const size_t frames = track->getNumFrames();
  // Three extra blocks leave between 1025 and 1536 frames after the track's end to check for
  // silence.
  const size_t blocks = frames / 512 + 3;
  const std::vector<float> out = graph.play(blocks);
  expectTrack(out, 0, *track, 0, frames, 0.9f);
  expectSilence(out, frames, blocks * 512);
  EXPECT_FALSE(graph.voice()->isPlaying());
  EXPECT_TRUE(graph.player().isEof());
  if (FilePlayerNode* file = graph.streamingPlayer()) {
    // Zero underruns show that the waiting in play() kept the decoder ahead.
    EXPECT_EQ(file->getUnderrunCount(), 0u);
  }
}

TEST_P(VoicePlayback, IsSilentUntilStarted) {
  expectSilence(graph.play(3), 0, 3 * 512);
  EXPECT_EQ(graph.player().getReadPosition(), 0u);
}

TEST_P(VoicePlayback, StopSilencesTheNextBlockAndStartBeginsAgainAtFrameZero) {
  const BufferRef track = graph.decoded();
  graph.voice()->start();
  graph.play(5);
  graph.voice()->stop();
  EXPECT_FALSE(graph.voice()->isPlaying());
  // Stop rewinds the player to frame zero as well as silencing it.
  EXPECT_EQ(graph.player().getReadPosition(), 0u);
  expectSilence(graph.play(2), 0, 1024);

  graph.voice()->start();
  const std::vector<float> out = graph.play(2);
  expectTrack(out, 0, *track, 0, 1024, 1.0f);
}

TEST_P(VoicePlayback, StartWhilePlayingKeepsThePlace) {
  const BufferRef track = graph.decoded();
  graph.voice()->start();
  graph.play(3);
  // A second start while playing does not rewind: the next block is frames 1536 to 2047.
  graph.voice()->start();
  expectTrack(graph.play(1), 0, *track, 3 * 512, 512, 1.0f);
}

TEST_P(VoicePlayback, StartAfterTheEndPlaysFromFrameZero) {
  const BufferRef track = graph.decoded();
  graph.voice()->start();
  // Two blocks past the track's length, so the voice has stopped by itself.
  graph.play(track->getNumFrames() / 512 + 2);
  ASSERT_FALSE(graph.voice()->isPlaying());
  graph.voice()->start();
  expectTrack(graph.play(2), 0, *track, 0, 1024, 1.0f);
}

TEST_P(VoicePlayback, ReleasingTheVoiceTakesItsPlayerOutOfTheGraph) {
  graph.voice()->start();
  NodeRef player = graph.voice()->getInputNode();
  auto monitor = graph.context().makeNode(new MonitorSpectralNode(MonitorSpectralNode::Format()));
  player >> monitor;
  graph.play(2);

  // Dropping the voice must disconnect its player from both the output and the monitor; the local
  // player NodeRef and the graph's mPlayer still hold the node, so its read position can be
  // checked and must not move.
  graph.voice().reset();
  EXPECT_TRUE(graph.context().getOutput()->getInputs().empty());
  EXPECT_TRUE(monitor->getInputs().empty());
  EXPECT_TRUE(player->getOutputs().empty());
  const size_t position = graph.player().getReadPosition();
  expectSilence(graph.play(2), 0, 1024);
  EXPECT_EQ(graph.player().getReadPosition(), position);
}

INSTANTIATE_TEST_SUITE_P(Players, VoicePlayback,
                         testing::Values(PlayerKind{"FromMemory", 96000},
                                         PlayerKind{"Streaming", 0}),
                         [](const testing::TestParamInfo<PlayerKind>& info) {
                           return info.param.name;
                         });

TEST(Voice, DefaultOptionsStreamOnlyTracksLongerThan96000Frames) {
  const Voice::Options defaults;
  EXPECT_EQ(defaults.getChannels(), 0u);
  EXPECT_EQ(defaults.getMaxFramesForBufferPlayback(), 96000u);
  EXPECT_TRUE(defaults.getConnectToMaster());

  VoiceGraph shortTrack("two_tones_stereo", defaults.getMaxFramesForBufferPlayback());
  EXPECT_NE(dynamic_cast<BufferPlayerNode*>(&shortTrack.player()), nullptr);
  VoiceGraph longTrack("tone_stereo_5s", defaults.getMaxFramesForBufferPlayback());
  EXPECT_NE(longTrack.streamingPlayer(), nullptr);
}

TEST(Voice, VolumeChangesTheOutputButNotWhatTheMonitorHears) {
  // One run per volume, each with its own graph and a monitor fed straight from the voice's input
  // node.
  std::vector<float> spectra[2];
  std::vector<float> outputs[2];
  const float volumes[2] = {1.0f, 0.1f};
  for (int run = 0; run < 2; ++run) {
    VoiceGraph graph("two_tones_stereo", 96000);
    auto monitor = graph.context().makeNode(new MonitorSpectralNode(MonitorSpectralNode::Format()));
    graph.voice()->getInputNode() >> monitor;
    graph.voice()->start();
    graph.voice()->setVolume(volumes[run]);
    for (int frame = 0; frame < 10; ++frame) {
      const std::vector<float> block = graph.play(1);
      outputs[run].insert(outputs[run].end(), block.begin(), block.end());
      // Overwritten every block, so only the spectrum after the tenth block is compared.
      spectra[run] = monitor->getMagSpectrum();
    }
  }
  EXPECT_EQ(spectra[0], spectra[1]);
  EXPECT_GT(spectra[0][5], 0.01f);  // 440 Hz lies between bins 5 and 6
  for (size_t i = 0; i < outputs[0].size(); ++i)
    ASSERT_EQ(outputs[1][i], outputs[0][i] * 0.1f) << "sample " << i;
}

TEST(Voice, MonoTrackIsSpreadWithEqualPowerAtTheCentre) {
  VoiceGraph graph("tone_mono", 96000);
  graph.voice()->start();
  const BufferRef track = graph.decoded();
  const std::vector<float> out = graph.play(4);
  // cos(pi/4), about 0.7071, the same gain as sqrt(0.5) in the mono Pan cases.
  const float centre = std::cos(std::numbers::pi_v<float> / 4);
  for (size_t i = 0; i < 4 * 512; ++i) {
    ASSERT_FLOAT_EQ(out[i * 2], track->getChannel(0)[i] * centre) << i;
    ASSERT_FLOAT_EQ(out[i * 2 + 1], track->getChannel(0)[i] * centre) << i;
  }
}

TEST(Voice, PlaysInTheContextsRate) {
  VoiceGraph graph("two_tones_stereo", 96000, 48000);
  // The one-second track holds 48000 frames once decoded at the context's rate.
  EXPECT_EQ(graph.player().getNumFrames(), 48000u);
  graph.voice()->start();
  const std::vector<float> left = audio_test::channel(graph.play(90), 0);
  // 90 blocks make 46080 frames, so the window from frame 10000 to 40000 lies wholly inside the
  // output.
  EXPECT_NEAR(audio_test::frequencyOf(left.data() + 10000, 30000, 48000), 440.0, 1.0);
}

struct PanCase {
  size_t inputChannels;
  float pos;
  // Expected gains of the left and right outputs at pos.
  float left;
  float right;
};

void PrintTo(const PanCase& c, std::ostream* os) {
  *os << c.inputChannels << " channel(s) at " << c.pos;
}

class Pan : public testing::TestWithParam<PanCase> {};

TEST_P(Pan, GainsPerPosition) {
  const PanCase& c = GetParam();
  auto context = Context::createOffline();
  auto signal = std::make_shared<Buffer>(512, c.inputChannels);
  // A constant 0.5 signal makes the first output sample of each channel equal 0.5 times that
  // channel's gain.
  for (size_t ch = 0; ch < c.inputChannels; ++ch) std::fill_n(signal->getChannel(ch), 512, 0.5f);
  auto player = context->makeNode(new BufferPlayerNode(signal));
  auto pan = context->makeNode(new Pan2dNode());
  player >> pan >> context->getOutput();
  pan->setPos(c.pos);
  player->start();
  const std::vector<float> out = audio_test::render(*context, 1);
  EXPECT_NEAR(out[0], 0.5f * c.left, 1e-6);
  EXPECT_NEAR(out[1], 0.5f * c.right, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Positions, Pan,
                         testing::Values(PanCase{2, 0.5f, 1, 1}, PanCase{2, 0.0f, 1, 0},
                                         PanCase{2, 1.0f, 0, 1}, PanCase{2, 0.25f, 1, 0.5f},
                                         PanCase{1, 0.5f, std::sqrt(0.5f), std::sqrt(0.5f)},
                                         PanCase{1, 0.0f, 1, 0}, PanCase{1, 1.0f, 0, 1}),
                         [](const testing::TestParamInfo<PanCase>& info) {
                           // Names such as StereoAt25 or MonoAt50; the cast truncates pos times
                           // 100.
                           return std::string(info.param.inputChannels == 1 ? "Mono" : "Stereo") +
                                  "At" + std::to_string(static_cast<int>(info.param.pos * 100));
                         });

}  // namespace
