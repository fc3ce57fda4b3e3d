#pragma once

#include <atomic>

#include "audio/Node.h"

namespace fw::audio {

// Scales every channel by a linear gain; takes its input's channel count.
class GainNode : public Node {
 public:
  explicit GainNode(float gain = 1.0f);

  // Safe while the graph plays: the next block uses the new value.
  void setValue(float gain) { mGain.store(gain, std::memory_order_relaxed); }
  float getValue() const { return mGain.load(std::memory_order_relaxed); }

  void process(Buffer* buffer) override;

 private:
  std::atomic<float> mGain;
};

}  // namespace fw::audio
