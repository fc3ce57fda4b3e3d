#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/Load.h"
#include "audio/MonitorSpectralNode.h"
#include "audio/Node.h"
#include "audio/Voice.h"

namespace fw::audio {

class OutputDevice;

// An audio graph and what pulls it. The master context is pulled by the default output
// device; an offline context is pulled by whoever calls renderBlock (tests, benchmarks).
class Context : public std::enable_shared_from_this<Context> {
 public:
  // The master context's block, and so the spectral monitor's default window: 512 frames, as
  // the levels' bins rely on, whatever the device's buffer.
  static constexpr size_t kMasterFramesPerBlock = 512;

  // Opens the default output device on first use (paused until enabled).
  // Throws AudioDeviceExc when it cannot be opened.
  static Context* master();
  static std::shared_ptr<Context> createOffline(size_t sampleRate = 44100,
                                                size_t framesPerBlock = 512);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // Takes ownership of a new node and binds it to this context.
  template <typename NodeT>
  std::shared_ptr<NodeT> makeNode(NodeT* node) {
    std::shared_ptr<NodeT> ref(node);
    ref->attach(shared_from_this());
    return ref;
  }

  // The node whose inputs are heard.
  const NodeRef& getOutput() const { return mOutput; }
  size_t getSampleRate() const { return mSampleRate; }
  size_t getFramesPerBlock() const { return mFramesPerBlock; }
  size_t getNumOutputChannels() const { return mOutput->getNumChannels(); }

  // Starts the device's pulling.
  void enable();
  bool isEnabled() const { return mEnabled; }

  // One block: pulls the output, writes it interleaved (frames per block × output channels),
  // then pulls the nodes that hear without outputs. A graph edit in progress is waited for: the
  // block comes late rather than as a gap of silence in the middle of a track.
  void renderBlock(float* interleaved);

  // Held by the output thread for each block and by graph edits on the main thread, which are
  // short and must never wait for the output thread (pause or close the device) while they hold
  // it.
  std::mutex& getGraphMutex() { return mGraphMutex; }

 private:
  friend class Node;

  Context(size_t sampleRate, size_t framesPerBlock);
  static std::shared_ptr<Context> createMaster();
  void createOutput();
  void addAutoPulled(Node* node);
  void removeAutoPulled(Node* node);

  size_t mSampleRate;
  size_t mFramesPerBlock;
  bool mEnabled = false;
  NodeRef mOutput;
  std::mutex mGraphMutex;
  // Not owned: a node takes itself out when it is destroyed.
  std::vector<Node*> mAutoPulled;
  uint64_t mBlock = 0;
  std::unique_ptr<OutputDevice> mDevice;
};

// The master context.
Context* master();

}  // namespace fw::audio
