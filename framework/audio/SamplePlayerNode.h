#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

#include "audio/Node.h"

namespace fw::audio {

// A node that plays a track once from a read position. It starts disabled (silent).
class SamplePlayerNode : public Node {
 public:
  // Plays from the read position; a player standing at its end returns to frame 0 first.
  void start();
  // Silent from the next block; the read position returns to frame 0.
  void stop();
  // Continues from frame (at most the end).
  virtual void seek(size_t frame) = 0;

  size_t getNumFrames() const { return mNumFrames; }
  // Frames played so far, as the output thread sees it.
  size_t getReadPosition() const { return mReadPosition.load(std::memory_order_relaxed); }
  // The last frame was played; the player disabled itself.
  bool isEof() const { return mEof.load(std::memory_order_acquire); }

 protected:
  SamplePlayerNode(size_t numChannels, size_t numFrames);

  // Output thread: the track is over.
  void markEnd();
  // Runs edit while the output thread stays out of the graph (at once before makeNode).
  void withOutputHeldOff(const std::function<void()>& edit);

  std::atomic<size_t> mReadPosition{0};
  std::atomic<bool> mEof{false};

 private:
  size_t mNumFrames;
};

using SamplePlayerNodeRef = std::shared_ptr<SamplePlayerNode>;

}  // namespace fw::audio
