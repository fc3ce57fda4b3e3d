#pragma once

#include "audio/Buffer.h"
#include "audio/SamplePlayerNode.h"

namespace fw::audio {

// Plays a track decoded in full beforehand; no thread of its own.
class BufferPlayerNode : public SamplePlayerNode {
 public:
  explicit BufferPlayerNode(BufferRef buffer);

  void seek(size_t frame) override;
  void process(Buffer* buffer) override;

 private:
  BufferRef mBuffer;
};

}  // namespace fw::audio
