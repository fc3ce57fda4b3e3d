/*
 * Start, stop and end of track all act on the base node's enabled flag and leave seeking to the
 * subclass; withOutputHeldOff edits under the graph lock once a context exists.
 */
#include "audio/SamplePlayerNode.h"

#include <mutex>

#include "audio/Context.h"

namespace fw::audio {

SamplePlayerNode::SamplePlayerNode(size_t numChannels, size_t numFrames)
    : Node(numChannels, ChannelMode::Specified), mNumFrames(numFrames) {
  disable();
}

void SamplePlayerNode::start() {
  if (isEof()) seek(0);
  enable();
}

void SamplePlayerNode::stop() {
  disable();
  seek(0);
}

void SamplePlayerNode::markEnd() {
  mEof.store(true, std::memory_order_release);
  disable();
}

void SamplePlayerNode::withOutputHeldOff(const std::function<void()>& edit) {
  const auto context = getContext();
  // Without a context, no output thread pulls this node, so edit runs directly.
  if (!context) {
    edit();
    return;
  }
  std::lock_guard lock(context->getGraphMutex());
  edit();
}

}  // namespace fw::audio
