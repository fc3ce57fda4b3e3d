#pragma once

#include "audio/Node.h"

namespace fw::audio {

// The end of a context's graph: its inputs are summed into the block sent to the device.
class OutputNode : public Node {
 public:
  explicit OutputNode(size_t numChannels) : Node(numChannels, ChannelMode::Specified) {}
};

}  // namespace fw::audio
