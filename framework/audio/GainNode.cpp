/*
 * Multiplies each sample of each block in place by the gain, read once at the block's start.
 */
#include "audio/GainNode.h"

namespace fw::audio {

GainNode::GainNode(float gain) : Node(1, ChannelMode::MatchesInput), mGain(gain) {}

void GainNode::process(Buffer* buffer) {
  const float gain = getValue();
  for (size_t ch = 0; ch < buffer->getNumChannels(); ++ch) {
    float* samples = buffer->getChannel(ch);
    for (size_t i = 0; i < buffer->getNumFrames(); ++i) samples[i] *= gain;
  }
}

}  // namespace fw::audio
