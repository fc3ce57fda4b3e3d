#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "audio/RingBuffer.h"
#include "audio/SamplePlayerNode.h"
#include "audio/SourceFile.h"

namespace fw::audio {

// Streams a track: a reading thread of its own decodes ahead into a ring that the output
// thread reads without waiting. Decoding happens off the output thread, so a long track
// never has to be held in memory. Playback from any position starts on a full ring.
class FilePlayerNode : public SamplePlayerNode {
 public:
  // Frames the ring holds: about 1.5 s at 44.1 kHz, so the reading thread may go that long
  // without the CPU, as on a small machine busy with start-up, before a block finds it empty.
  static constexpr size_t kRingFrames = 65536;
  // Frames decoded per step of the reading thread.
  static constexpr size_t kDecodeFrames = 4096;

  // The source must already be in the context's sample rate.
  explicit FilePlayerNode(SourceFileRef source);
  ~FilePlayerNode() override;

  void seek(size_t frame) override;
  void process(Buffer* buffer) override;

  // The decoder's lead: frames decoded and not yet played.
  size_t getReadAheadFrames() const { return mRing.getAvailableRead(); }
  // Blocks that needed frames the ring did not have, while playing and before the end.
  uint64_t getUnderrunCount() const { return mUnderruns.load(std::memory_order_relaxed); }
  // The smallest lead a block found while playing and before the end, since the last seek: how
  // close the decoder came to an underrun.
  size_t getLowestReadAheadFrames() const {
    return mLowestReadAhead.load(std::memory_order_relaxed);
  }

 private:
  void readLoop();
  // Decodes into the ring until it is full or the source is done; the reader mutex is held.
  void fillRing();

  SourceFileRef mSource;
  RingBuffer mRing;
  Buffer mDecoded;
  std::atomic<bool> mSourceDone{false};
  std::atomic<uint64_t> mUnderruns{0};
  std::atomic<size_t> mLowestReadAhead{kRingFrames};
  std::mutex mReaderMutex;
  std::condition_variable mReaderWake;
  bool mQuit = false;
  std::thread mReader;
};

}  // namespace fw::audio
