#include "audio/Context.h"

#include "audio/OutputDevice.h"
#include "audio/OutputNode.h"

namespace fw::audio {

static_assert(OutputDevice::kBufferFrames % Context::kMasterFramesPerBlock == 0,
              "a device request is a whole number of the master context's blocks");

Context::Context(size_t sampleRate, size_t framesPerBlock)
    : mSampleRate(sampleRate), mFramesPerBlock(framesPerBlock) {}

Context::~Context() {
  // SDL's audio thread ends before the graph it pulls goes.
  mDevice.reset();
}

Context* Context::master() {
  // Destroyed at exit, which closes the device; a failed open is retried on the next call.
  static const std::shared_ptr<Context> sMaster = createMaster();
  return sMaster.get();
}

Context* master() {
  return Context::master();
}

std::shared_ptr<Context> Context::createMaster() {
  std::shared_ptr<Context> context(new Context(0, kMasterFramesPerBlock));
  context->mDevice = std::make_unique<OutputDevice>(*context);
  context->mSampleRate = context->mDevice->getSampleRate();
  context->createOutput();
  return context;
}

std::shared_ptr<Context> Context::createOffline(size_t sampleRate, size_t framesPerBlock) {
  std::shared_ptr<Context> context(new Context(sampleRate, framesPerBlock));
  context->createOutput();
  return context;
}

void Context::createOutput() {
  mOutput = makeNode(new OutputNode(OutputDevice::kChannels));
}

void Context::enable() {
  mEnabled = true;
  if (mDevice) mDevice->start();
}

void Context::renderBlock(float* interleaved) {
  const size_t channels = mOutput->getNumChannels();
  // Edits are short, so waiting costs little; a block of silence instead would be a gap that
  // shifts the rest of the track.
  std::lock_guard lock(mGraphMutex);
  ++mBlock;
  const Buffer& mixed = mOutput->pull(mBlock);
  for (size_t ch = 0; ch < channels; ++ch) {
    const float* samples = mixed.getChannel(ch);
    for (size_t i = 0; i < mFramesPerBlock; ++i) interleaved[i * channels + ch] = samples[i];
  }
  for (Node* node : mAutoPulled) node->pull(mBlock);
}

void Context::addAutoPulled(Node* node) {
  mAutoPulled.push_back(node);
}

void Context::removeAutoPulled(Node* node) {
  std::erase(mAutoPulled, node);
}

}  // namespace fw::audio
