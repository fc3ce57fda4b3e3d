/*
 * Keeps each channel as its own run of mCapacity floats in one vector. The producer copies and
 * then publishes mWritten with release; the consumer loads it with acquire before copying and then
 * publishes mRead. Each side therefore sees the other's finished frames and freed space.
 */
#include "audio/RingBuffer.h"

#include <algorithm>

namespace fw::audio {

RingBuffer::RingBuffer(size_t capacityFrames, size_t numChannels)
    : mCapacity(capacityFrames),
      mNumChannels(numChannels),
      mData(capacityFrames * numChannels, 0.0f) {}

size_t RingBuffer::getAvailableRead() const {
  const uint64_t read = mRead.load(std::memory_order_acquire);
  return static_cast<size_t>(mWritten.load(std::memory_order_acquire) - read);
}

size_t RingBuffer::getAvailableWrite() const {
  return mCapacity - getAvailableRead();
}

size_t RingBuffer::write(const Buffer& source, size_t numFrames) {
  const uint64_t written = mWritten.load(std::memory_order_relaxed);
  const uint64_t read = mRead.load(std::memory_order_acquire);
  // The writable space is the capacity minus the unread frames, so a full buffer gives a count of
  // 0 and writes nothing.
  const size_t count = std::min(numFrames, mCapacity - static_cast<size_t>(written - read));
  // Example: with capacity 8, 14 frames written and 5 to write, start is 6; the first 2 frames go
  // to slots 6–7 and the other 3 wrap to slots 0–2.
  const size_t start = static_cast<size_t>(written % mCapacity);
  const size_t first = std::min(count, mCapacity - start);
  for (size_t ch = 0; ch < mNumChannels; ++ch) {
    const float* from = source.getChannel(ch);
    float* to = mData.data() + ch * mCapacity;
    std::copy(from, from + first, to + start);
    std::copy(from + first, from + count, to);
  }
  // The count is published only after the copies, so the consumer never reads slots still being
  // filled.
  mWritten.store(written + count, std::memory_order_release);
  return count;
}

size_t RingBuffer::read(Buffer* destination, size_t numFrames) {
  const uint64_t read = mRead.load(std::memory_order_relaxed);
  const uint64_t written = mWritten.load(std::memory_order_acquire);
  // The unread frames are the difference of the two counters; when the buffer is empty, count is 0
  // and nothing is copied.
  const size_t count = std::min(numFrames, static_cast<size_t>(written - read));
  const size_t start = static_cast<size_t>(read % mCapacity);
  const size_t first = std::min(count, mCapacity - start);
  for (size_t ch = 0; ch < mNumChannels; ++ch) {
    const float* from = mData.data() + ch * mCapacity;
    float* to = destination->getChannel(ch);
    std::copy(from + start, from + start + first, to);
    // This copy is empty unless the unread run wraps past the end of the storage.
    std::copy(from, from + (count - first), to + first);
  }
  mRead.store(read + count, std::memory_order_release);
  return count;
}

void RingBuffer::clear() {
  mRead.store(0, std::memory_order_relaxed);
  mWritten.store(0, std::memory_order_release);
}

}  // namespace fw::audio
