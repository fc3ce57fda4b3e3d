/*
 * Builds a voice's chain in a context's graph: a player node, then a gain node and a pan node,
 * optionally on to the context's output. create converts the source to the context's rate and the
 * requested channel count before choosing the player type. The destructor takes the chain out of
 * the graph again.
 */
#include "audio/Voice.h"

#include "audio/BufferPlayerNode.h"
#include "audio/Context.h"
#include "audio/FilePlayerNode.h"

namespace fw::audio {

VoiceRef Voice::create(const SourceFileRef& sourceFile, const Options& options) {
  Context* context = options.getContext() ? options.getContext() : master();
  // The player reads in the context's rate; the source keeps its own state for others.
  SourceFileRef source =
      sourceFile->cloneWithFormat(context->getSampleRate(), options.getChannels());
  SamplePlayerNodeRef player;
  // The frame count is that of the converted clone: with the default limit of 96000, a 60000-frame
  // clone is decoded into memory, while a 200000-frame one streams through a FilePlayerNode.
  if (source->getNumFrames() <= options.getMaxFramesForBufferPlayback())
    player = context->makeNode(new BufferPlayerNode(source->loadBuffer()));
  else
    player = context->makeNode(new FilePlayerNode(source));
  auto gain = context->makeNode(new GainNode());
  auto pan = context->makeNode(new Pan2dNode());
  player >> gain >> pan;
  if (options.getConnectToMaster()) {
    pan >> context->getOutput();
    context->enable();
  }
  return VoiceRef(new Voice(std::move(player), std::move(gain), std::move(pan)));
}

Voice::Voice(SamplePlayerNodeRef player, std::shared_ptr<GainNode> gain,
             std::shared_ptr<Pan2dNode> pan)
    : mPlayer(std::move(player)), mGain(std::move(gain)), mPan(std::move(pan)) {}

// The player is disabled before any connection is removed; outputs are then cut from the pan back
// to the player.
Voice::~Voice() {
  mPlayer->disable();
  mPan->disconnectAllOutputs();
  mGain->disconnectAllOutputs();
  mPlayer->disconnectAllOutputs();
}

void Voice::start() {
  mPlayer->start();
}

void Voice::stop() {
  mPlayer->stop();
}

}  // namespace fw::audio
