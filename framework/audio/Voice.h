#pragma once

#include <memory>

#include "audio/Node.h"

namespace fw::audio {

class Voice;
using VoiceRef = std::shared_ptr<Voice>;

// A played sound: file player, gain and pan, connected to the master output.
class Voice {
 public:
  virtual ~Voice() = default;
};

}  // namespace fw::audio
