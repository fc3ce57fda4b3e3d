#pragma once

#include <cstddef>
#include <memory>

#include "audio/GainNode.h"
#include "audio/Node.h"
#include "audio/Pan2dNode.h"
#include "audio/SamplePlayerNode.h"
#include "audio/SourceFile.h"

namespace fw::audio {

class Context;
class Voice;
using VoiceRef = std::shared_ptr<Voice>;

// A played track: a player node, then the voice's own gain and pan, to the context's output.
// Releasing the last reference takes the voice out of the graph, which ends its sound.
class Voice {
 public:
  class Options {
   public:
    // 0 keeps the track's own channel count.
    Options& channels(size_t numChannels) {
      mChannels = numChannels;
      return *this;
    }
    // A track up to this many frames is decoded in full and played from memory; a longer one
    // streams from a reading thread.
    Options& maxFramesForBufferPlayback(size_t frames) {
      mMaxFramesForBufferPlayback = frames;
      return *this;
    }
    Options& connectToMaster(bool connect) {
      mConnectToMaster = connect;
      return *this;
    }
    // The context whose graph the voice joins; null is the master context.
    Options& context(Context* context) {
      mContext = context;
      return *this;
    }
    size_t getChannels() const { return mChannels; }
    size_t getMaxFramesForBufferPlayback() const { return mMaxFramesForBufferPlayback; }
    bool getConnectToMaster() const { return mConnectToMaster; }
    Context* getContext() const { return mContext; }

   private:
    size_t mChannels = 0;
    size_t mMaxFramesForBufferPlayback = 96000;
    bool mConnectToMaster = true;
    Context* mContext = nullptr;
  };

  // Plays sourceFile in the context's sample rate. When connected, the context is enabled.
  static VoiceRef create(const SourceFileRef& sourceFile, const Options& options);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // From frame 0 (a voice that has played to its end starts over); no change while playing.
  void start();
  // Silent from the next block, back at frame 0.
  void stop();
  bool isPlaying() const { return mPlayer->isEnabled(); }

  // Linear gain on the way to the output; what listens to the input node does not hear it.
  void setVolume(float volume) { mGain->setValue(volume); }
  float getVolume() const { return mGain->getValue(); }

  // The player node.
  NodeRef getInputNode() const { return mPlayer; }

 private:
  Voice(SamplePlayerNodeRef player, std::shared_ptr<GainNode> gain, std::shared_ptr<Pan2dNode> pan);

  SamplePlayerNodeRef mPlayer;
  std::shared_ptr<GainNode> mGain;
  std::shared_ptr<Pan2dNode> mPan;
};

}  // namespace fw::audio
