/*
 * Copies a fully decoded buffer into each block from the read position, marking the end there.
 */
#include "audio/BufferPlayerNode.h"

#include <algorithm>

namespace fw::audio {

BufferPlayerNode::BufferPlayerNode(BufferRef buffer)
    : SamplePlayerNode(buffer->getNumChannels(), buffer->getNumFrames()),
      mBuffer(std::move(buffer)) {}

void BufferPlayerNode::seek(size_t frame) {
  withOutputHeldOff([&] {
    // Clamped: a seek past the end makes the next block copy nothing and mark the end.
    mReadPosition.store(std::min(frame, getNumFrames()), std::memory_order_relaxed);
    mEof.store(false, std::memory_order_release);
  });
}

void BufferPlayerNode::process(Buffer* buffer) {
  const size_t position = getReadPosition();
  // With 100 frames left and a 512-frame block, 100 are copied and the end is marked.
  const size_t count = std::min(buffer->getNumFrames(), getNumFrames() - position);
  for (size_t ch = 0; ch < buffer->getNumChannels(); ++ch)
    std::copy_n(mBuffer->getChannel(ch) + position, count, buffer->getChannel(ch));
  mReadPosition.store(position + count, std::memory_order_relaxed);
  if (position + count == getNumFrames()) markEnd();
}

}  // namespace fw::audio
