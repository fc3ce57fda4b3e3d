#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/Buffer.h"

namespace fw::audio {

class Context;
class Node;
using NodeRef = std::shared_ptr<Node>;

// A processing node of the audio graph, pulled block by block by the output thread.
// A node keeps its inputs alive; it only observes its outputs. Graph edits run on the main
// thread under the context's graph lock; the output thread only pulls.
class Node : public std::enable_shared_from_this<Node> {
 public:
  // Whether the node keeps its own channel count or takes its widest input's.
  enum class ChannelMode { Specified, MatchesInput };

  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Makes this node an input of output. Both must come from the same context's makeNode.
  void connect(const NodeRef& output);
  void disconnect(const NodeRef& output);
  void disconnectAllOutputs();
  const std::vector<NodeRef>& getInputs() const { return mInputs; }
  std::vector<NodeRef> getOutputs() const;

  // A disabled node does not process: a source falls silent, an effect passes its input on.
  void enable() { mEnabled.store(true, std::memory_order_release); }
  void disable() { mEnabled.store(false, std::memory_order_release); }
  bool isEnabled() const { return mEnabled.load(std::memory_order_acquire); }

  size_t getNumChannels() const { return mNumChannels; }
  // Null until the node was made by a context.
  std::shared_ptr<Context> getContext() const { return mContext.lock(); }

  // Output thread: the node's output for block number `block`. The node sums its inputs and
  // processes once per block, however many outputs pull it.
  const Buffer& pull(uint64_t block);
  // The node's own work on one block, in place; its inputs are already summed into buffer.
  // Tests may feed a node by calling it directly.
  virtual void process(Buffer* buffer);

 protected:
  Node(size_t numChannels, ChannelMode mode);

  // The context is known: sample rate and frames per block can be read.
  virtual void initialize() {}
  // The channel count changed; the output thread is held off while this runs.
  virtual void channelsChanged() {}
  // Nodes without outputs of their own that must still hear every block (monitors).
  virtual bool needsAutoPull() const { return false; }
  // Stops the context pulling this node. An auto-pulled node calls it first thing in its
  // destructor: the output thread must not reach members that are already gone.
  void leaveAutoPull();
  // The channel count of the widest input; 0 without inputs.
  size_t getInputChannels() const { return mInputChannels; }

 private:
  friend class Context;

  void attach(const std::shared_ptr<Context>& context);
  std::shared_ptr<Context> contextShared(const NodeRef& other) const;
  void configureForInputs();
  void pruneOutputs();

  std::weak_ptr<Context> mContext;
  std::vector<NodeRef> mInputs;
  std::vector<std::weak_ptr<Node>> mOutputs;
  ChannelMode mChannelMode;
  size_t mNumChannels;
  size_t mInputChannels = 0;
  bool mAutoPulled = false;
  std::atomic<bool> mEnabled{true};
  Buffer mBuffer;
  uint64_t mLastBlock = UINT64_MAX;
};

// Connects input to output and returns output, so connections can be chained.
NodeRef operator>>(const NodeRef& input, const NodeRef& output);

}  // namespace fw::audio
