#pragma once

#include <memory>

namespace fw::audio {

class Node;
using NodeRef = std::shared_ptr<Node>;

// A processing node of the audio graph, pulled block by block by the output thread.
class Node {
 public:
  virtual ~Node() = default;
};

}  // namespace fw::audio
