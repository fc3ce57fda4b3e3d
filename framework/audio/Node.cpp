/*
 * Builds and runs the audio graph. connect and disconnect edit a node's owned inputs and its weak
 * outputs under the context's graph lock. configureForInputs then walks downstream so that channel
 * counts follow the widest input. pull recurses through the inputs once per block number, summing
 * them into the node's buffer before its own process runs. A node that needs auto-pulling is
 * registered with the context the first time it receives an input.
 */
#include "audio/Node.h"

#include <algorithm>
#include <mutex>

#include "audio/Context.h"
#include "audio/Exception.h"

namespace fw::audio {

Node::Node(size_t numChannels, ChannelMode mode) : mChannelMode(mode), mNumChannels(numChannels) {}

Node::~Node() { leaveAutoPull(); }

void Node::leaveAutoPull() {
  // The flag is cleared before the lock is taken, so a second call returns at once; if the context
  // is already gone, there is no list to leave.
  if (!mAutoPulled) return;
  mAutoPulled = false;
  if (auto context = mContext.lock()) {
    std::lock_guard lock(context->getGraphMutex());
    context->removeAutoPulled(this);
  }
}

void Node::attach(const std::shared_ptr<Context>& context) {
  mContext = context;
  // The buffer gets the context's frame count before initialize runs, so the subclass already sees
  // a sized buffer.
  mBuffer = Buffer(context->getFramesPerBlock(), mNumChannels);
  initialize();
}

std::shared_ptr<Context> Node::contextShared(const NodeRef& other) const {
  auto context = mContext.lock();
  // A node that was not attached has an empty weak context and fails here, as does a pair attached
  // to different contexts.
  if (!context || context != other->mContext.lock())
    throw AudioExc("Cannot connect audio nodes that are not made by the same context");
  return context;
}

void Node::connect(const NodeRef& output) {
  auto context = contextShared(output);
  if (output.get() == this) throw AudioExc("Cannot connect an audio node to itself");
  std::lock_guard lock(context->getGraphMutex());
  auto& inputs = output->mInputs;
  // A repeated connection changes nothing, so each input appears once and pull sums it only once.
  if (std::find(inputs.begin(), inputs.end(), shared_from_this()) != inputs.end()) return;
  inputs.push_back(shared_from_this());
  // Expired outputs are dropped here, so mOutputs does not fill with dead entries over repeated
  // connects.
  pruneOutputs();
  mOutputs.push_back(output);
  output->configureForInputs();
  // The mAutoPulled flag keeps the context's list free of duplicates; leaveAutoPull clears it
  // again.
  if (output->needsAutoPull() && !output->mAutoPulled) {
    context->addAutoPulled(output.get());
    output->mAutoPulled = true;
  }
}

void Node::disconnect(const NodeRef& output) {
  auto context = contextShared(output);
  // Released after the lock: the last reference may destroy a node, which may take the lock.
  NodeRef removed;
  std::lock_guard lock(context->getGraphMutex());
  auto& inputs = output->mInputs;
  const auto input = std::find(inputs.begin(), inputs.end(), shared_from_this());
  if (input == inputs.end()) return;
  removed = std::move(*input);
  inputs.erase(input);
  // Every entry pointing at output is removed; expired entries are left for pruneOutputs.
  std::erase_if(mOutputs, [&](const std::weak_ptr<Node>& o) { return o.lock() == output; });
  output->configureForInputs();
}

void Node::disconnectAllOutputs() {
  // The loop iterates a copy of the live outputs, because disconnect erases from mOutputs.
  for (const NodeRef& output : getOutputs()) disconnect(output);
}

std::vector<NodeRef> Node::getOutputs() const {
  std::vector<NodeRef> outputs;
  for (const auto& output : mOutputs)
    if (auto node = output.lock()) outputs.push_back(std::move(node));
  return outputs;
}

void Node::pruneOutputs() {
  std::erase_if(mOutputs, [](const std::weak_ptr<Node>& o) { return o.expired(); });
}

void Node::configureForInputs() {
  mInputChannels = 0;
  for (const NodeRef& input : mInputs)
    mInputChannels = std::max(mInputChannels, input->getNumChannels());
  // Example: a MatchesInput node with 2 channels whose only input is mono gets 1, so its buffer is
  // rebuilt with 1 channel; with no inputs, the count of 0 keeps the old width.
  if (mChannelMode == ChannelMode::MatchesInput && mInputChannels != 0 &&
      mInputChannels != mNumChannels) {
    mNumChannels = mInputChannels;
    mBuffer = Buffer(mBuffer.getNumFrames(), mNumChannels);
    channelsChanged();
  }
  // Recurses downstream, since a change here can widen or narrow every node after it.
  for (const NodeRef& output : getOutputs()) output->configureForInputs();
}

const Buffer& Node::pull(uint64_t block) {
  // mLastBlock starts at UINT64_MAX, so block 0 is processed; later pulls in the same block get
  // the cached buffer.
  if (block == mLastBlock) return mBuffer;
  mLastBlock = block;
  // The buffer is zeroed because mixInto adds to it.
  mBuffer.zero();
  for (const NodeRef& input : mInputs)
    mixInto(input->pull(block), &mBuffer, mBuffer.getNumFrames());
  // When disabled, the summed inputs pass on unchanged, and a node without inputs gives silence.
  if (isEnabled()) process(&mBuffer);
  return mBuffer;
}

void Node::process(Buffer*) {}

NodeRef operator>>(const NodeRef& input, const NodeRef& output) {
  input->connect(output);
  return output;
}

}  // namespace fw::audio
