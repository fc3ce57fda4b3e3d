/*
 * Reads the atomic position once per block and scales both channels in place by two gains, chosen
 * by whether the widest input is mono.
 */
#include "audio/Pan2dNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fw::audio {

Pan2dNode::Pan2dNode() : Node(2, ChannelMode::Specified) {}

void Pan2dNode::setPos(float pos) {
  mPos.store(std::clamp(pos, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Pan2dNode::process(Buffer* buffer) {
  const float pos = getPos();
  float left = 0;
  float right = 0;
  // Mono at 0.5 gives cos and sin of pi/4, about 0.707 each; stereo at 0.25 gives left 1 and right
  // 0.5.
  if (getInputChannels() == 1) {
    left = std::cos(pos * std::numbers::pi_v<float> / 2);
    right = std::sin(pos * std::numbers::pi_v<float> / 2);
  } else {
    left = std::min(1.0f, 2.0f * (1.0f - pos));
    right = std::min(1.0f, 2.0f * pos);
  }
  float* l = buffer->getChannel(0);
  float* r = buffer->getChannel(1);
  for (size_t i = 0; i < buffer->getNumFrames(); ++i) {
    l[i] *= left;
    r[i] *= right;
  }
}

}  // namespace fw::audio
