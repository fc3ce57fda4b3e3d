/*
 * Tests FilePlayerNode's streaming ring with a synthetic mono ramp, in which every output value
 * names the source frame that played. A shared atomic gate holds back decoding on the player's
 * reading thread, so a test can make that thread fall behind and then let it catch up. An offline
 * context renders 512-frame blocks on demand. The tests check underrun counts, the end of the
 * track, a stopped player, the read-ahead refilling and stop rewinding to frame 0.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "audio/Context.h"
#include "audio/FilePlayerNode.h"
#include "audio_test_fixtures.h"

using namespace fw::audio;

namespace {

// A gate at the largest size_t never holds decoding back.
constexpr size_t kOpen = std::numeric_limits<size_t>::max();

// A mono track whose frame i holds the value i. The player's reading thread decodes past
// `gate` frames only when the test opens it further, which stands for a reading thread that
// falls behind; the thread that made the track (the test's) decodes freely.
class GatedRamp : public SourceFile {
 public:
  // The thread that constructs the source is recorded as the free thread. Every other thread that
  // decodes is gated.
  GatedRamp(size_t numFrames, std::shared_ptr<std::atomic<size_t>> gate)
      : mNumFrames(numFrames), mGate(std::move(gate)), mFreeThread(std::this_thread::get_id()) {
    setNativeFormat(44100, 1, numFrames);
  }

 protected:
  size_t decode(Buffer* buffer, size_t numFrames) override {
    const bool gated = std::this_thread::get_id() != mFreeThread;
    // A gated thread polls every 1 ms until the gate moves past mNext, and it stops waiting at the
    // end of the track.
    while (gated && mNext < mNumFrames && mNext >= mGate->load())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t limit = gated ? mGate->load() : kOpen;
    // The count is the smallest of the request, the frames left and the frames the gate allows.
    // For example, with the gate at 1000, mNext at 900 and a request of 512, it decodes 100
    // frames.
    const size_t count = std::min({numFrames, mNumFrames - mNext, limit - mNext});
    for (size_t i = 0; i < count; ++i) buffer->getChannel(0)[i] = static_cast<float>(mNext + i);
    mNext += count;
    return count;
  }
  // Seeking only moves the next frame to decode, because each frame's value is its own index.
  void seekNative(size_t frame) override { mNext = frame; }
  std::unique_ptr<SourceFile> cloneNative() const override {
    return std::make_unique<GatedRamp>(mNumFrames, mGate);
  }

 private:
  size_t mNumFrames;
  size_t mNext = 0;
  std::shared_ptr<std::atomic<size_t>> mGate;
  std::thread::id mFreeThread;
};

// A streaming player straight into an offline context's output.
class StreamedRamp {
 public:
  // mGate is declared before mPlayer, so it is initialised first and can be shared with the source
  // the player reads.
  StreamedRamp(size_t numFrames, size_t gate)
      : mGate(std::make_shared<std::atomic<size_t>>(gate)),
        mContext(Context::createOffline()),
        mPlayer(
            mContext->makeNode(new FilePlayerNode(std::make_shared<GatedRamp>(numFrames, mGate)))) {
    mPlayer >> mContext->getOutput();
  }
  // The reading thread must not be left waiting at the gate.
  ~StreamedRamp() { openGate(); }

  // With no argument the gate opens fully.
  void openGate(size_t frames = kOpen) { mGate->store(frames); }
  FilePlayerNode& player() { return *mPlayer; }
  // The left channel of the next blocks.
  std::vector<float> render(size_t numBlocks) {
    return audio_test::channel(audio_test::render(*mContext, numBlocks), 0);
  }

 private:
  std::shared_ptr<std::atomic<size_t>> mGate;
  std::shared_ptr<Context> mContext;
  std::shared_ptr<FilePlayerNode> mPlayer;
};

// The output is required to continue the ramp, with out[from + i] equal to first + i for each of
// count frames.
void expectRamp(const std::vector<float>& out, size_t from, size_t first, size_t count) {
  for (size_t i = 0; i < count; ++i)
    ASSERT_EQ(out[from + i], static_cast<float>(first + i)) << "output frame " << from + i;
}

TEST(FilePlayer, TheWholeRingPlaysThoughTheReadingThreadDecodesNothing) {
  // Only what the constructor decoded on the test's thread can play.
  StreamedRamp ramp(200000, 0);
  EXPECT_EQ(ramp.player().getReadAheadFrames(), FilePlayerNode::kRingFrames);
  ramp.player().start();
  // Exactly enough 512-frame blocks to use up the ring.
  const size_t blocks = FilePlayerNode::kRingFrames / 512;
  expectRamp(ramp.render(blocks), 0, 0, FilePlayerNode::kRingFrames);
  EXPECT_EQ(ramp.player().getUnderrunCount(), 0u);
  // The last of those blocks found one block's frames left.
  EXPECT_EQ(ramp.player().getLowestReadAheadFrames(), 512u);
}

TEST(FilePlayer, StarvedBlockCountsAsUnderrunAndPlaybackResumesWhereItWas) {
  // The gate sits where the constructor's fill stops, so the reading thread can add nothing.
  StreamedRamp ramp(200000, FilePlayerNode::kRingFrames);
  ramp.player().start();
  ramp.render(FilePlayerNode::kRingFrames / 512);

  // Both blocks find the ring empty, so each one counts an underrun, outputs silence and leaves
  // the read position at kRingFrames.
  const std::vector<float> starved = ramp.render(2);
  EXPECT_EQ(ramp.player().getUnderrunCount(), 2u);
  EXPECT_EQ(ramp.player().getLowestReadAheadFrames(), 0u);
  for (float sample : starved) ASSERT_EQ(sample, 0.0f);
  EXPECT_EQ(ramp.player().getReadPosition(), FilePlayerNode::kRingFrames);

  ramp.openGate();
  ASSERT_TRUE(audio_test::waitUntil([&] { return ramp.player().getReadAheadFrames() >= 4096; }));
  // Playback must resume at kRingFrames with no frames skipped, and no new underruns may be
  // counted.
  expectRamp(ramp.render(8), 0, FilePlayerNode::kRingFrames, 4096);
  EXPECT_EQ(ramp.player().getUnderrunCount(), 2u);
}

TEST(FilePlayer, EndOfTrackIsNotAnUnderrun) {
  // 22 blocks are 11264 frames, so the 1264 frames after the track's 10000 must be silent.
  StreamedRamp ramp(10000, kOpen);
  ASSERT_TRUE(audio_test::waitUntil([&] { return ramp.player().getReadAheadFrames() == 10000; }));
  ramp.player().start();
  const std::vector<float> out = ramp.render(22);
  expectRamp(out, 0, 0, 10000);
  for (size_t i = 10000; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  EXPECT_EQ(ramp.player().getUnderrunCount(), 0u);
  EXPECT_TRUE(ramp.player().isEof());
  EXPECT_FALSE(ramp.player().isEnabled());
}

TEST(FilePlayer, StoppedPlayerNeitherCountsUnderrunsNorReads) {
  // The player is never started, so 40 rendered blocks must leave the position at 0 and the ring
  // full.
  StreamedRamp ramp(200000, FilePlayerNode::kRingFrames);
  ramp.render(40);
  EXPECT_EQ(ramp.player().getUnderrunCount(), 0u);
  EXPECT_EQ(ramp.player().getReadPosition(), 0u);
  EXPECT_EQ(ramp.player().getReadAheadFrames(), FilePlayerNode::kRingFrames);
}

TEST(FilePlayer, ReadingThreadDecodesAheadUntilTheRingIsAlmostFull) {
  StreamedRamp ramp(500000, kOpen);
  // The reading thread is expected to keep filling until less than one decode chunk of the ring is
  // free.
  const size_t nearlyFull = FilePlayerNode::kRingFrames - FilePlayerNode::kDecodeFrames;
  ASSERT_TRUE(
      audio_test::waitUntil([&] { return ramp.player().getReadAheadFrames() > nearlyFull; }));
  ramp.player().start();
  ramp.render(100);
  // Refilled behind the output: the lead comes back.
  EXPECT_TRUE(
      audio_test::waitUntil([&] { return ramp.player().getReadAheadFrames() > nearlyFull; }));
  // 100 blocks of 512 frames each make 51200 frames.
  EXPECT_EQ(ramp.player().getReadPosition(), 100u * 512);
}

TEST(FilePlayer, StopDropsTheReadAheadAndRefillsFromFrameZero) {
  StreamedRamp ramp(500000, kOpen);
  ramp.player().start();
  ASSERT_TRUE(audio_test::waitUntil([&] { return ramp.player().getReadAheadFrames() > 30000; }));
  ramp.render(30);
  // Stop must reset the read position, and after a restart the first 1024 frames output must be 0
  // to 1023.
  ramp.player().stop();
  EXPECT_EQ(ramp.player().getReadPosition(), 0u);
  ramp.player().start();
  expectRamp(ramp.render(2), 0, 0, 1024);
}

}  // namespace
