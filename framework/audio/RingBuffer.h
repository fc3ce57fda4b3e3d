#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/Buffer.h"

namespace fw::audio {

// Multi-channel frames passed from one producer thread to one consumer thread without locks.
// All channels move together, so the consumer never sees one channel ahead of another.
class RingBuffer {
 public:
  RingBuffer(size_t capacityFrames, size_t numChannels);

  // Safe from any thread; exact for the consumer (readable) and the producer (writable).
  size_t getAvailableRead() const;
  size_t getAvailableWrite() const;

  // Producer: copies min(numFrames, writable) frames from the start of source; returns them.
  size_t write(const Buffer& source, size_t numFrames);
  // Consumer: copies min(numFrames, readable) frames to the start of destination; returns them.
  size_t read(Buffer* destination, size_t numFrames);
  // Only while neither side runs.
  void clear();

 private:
  size_t mCapacity;
  size_t mNumChannels;
  std::vector<float> mData;
  // Frame counts since the last clear; they only grow, so full and empty differ.
  std::atomic<uint64_t> mWritten{0};
  std::atomic<uint64_t> mRead{0};
};

}  // namespace fw::audio
