#pragma once

#include <atomic>

#include "audio/Node.h"

namespace fw::audio {

// Places its input between the left and right output channels. A mono input is spread with
// equal power; a stereo input is balanced, so at the centre it passes unchanged.
class Pan2dNode : public Node {
 public:
  Pan2dNode();

  // 0 is hard left, 0.5 the centre, 1 hard right; safe while the graph plays.
  void setPos(float pos);
  float getPos() const { return mPos.load(std::memory_order_relaxed); }

  void process(Buffer* buffer) override;

 private:
  std::atomic<float> mPos{0.5f};
};

}  // namespace fw::audio
