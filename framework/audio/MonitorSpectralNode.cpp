/*
 * Copies each block into a ring and, when asked, turns the latest window of frames into a smoothed
 * magnitude spectrum; initialize sizes the window, FFT and spectrum, and channelsChanged rebuilds
 * the ring and frame buffer.
 */
#include "audio/MonitorSpectralNode.h"

#include <algorithm>

#include "audio/Context.h"
#include "audio/Window.h"

namespace fw::audio {

MonitorSpectralNode::~MonitorSpectralNode() { leaveAutoPull(); }

MonitorSpectralNode::MonitorSpectralNode(const Format& format)
    : Node(1, ChannelMode::MatchesInput), mFormat(format) {}

void MonitorSpectralNode::initialize() {
  const size_t framesPerBlock = getContext()->getFramesPerBlock();
  // A window size of 0 in the format means one block: 512 frames in the master context.
  mWindowSize = mFormat.getWindowSize() ? mFormat.getWindowSize() : framesPerBlock;
  mWindow = blackmanWindow(mWindowSize);
  mFft = std::make_unique<RealFft>(mWindowSize);
  mMagnitudes.assign(mWindowSize / 2, 0.0f);
  mSpectrum.assign(mWindowSize / 2, 0.0f);
  channelsChanged();
}

void MonitorSpectralNode::channelsChanged() {
  // Two windows, and never less than a block so that a block always fits an empty capture.
  const size_t capacity = 2 * std::max(mWindowSize, getContext()->getFramesPerBlock());
  mCapture = std::make_unique<RingBuffer>(capacity, getNumChannels());
  mFrames = Buffer(mWindowSize, getNumChannels());
}

void MonitorSpectralNode::process(Buffer* buffer) {
  // A full capture keeps its older frames: the single writer cannot drop what the reader owns.
  if (mCapture->getAvailableWrite() >= buffer->getNumFrames())
    mCapture->write(*buffer, buffer->getNumFrames());
}

const std::vector<float>& MonitorSpectralNode::getMagSpectrum() {
  // Before initialize has run there is no FFT, and the empty spectrum is returned.
  if (!mFft) return mSpectrum;
  // With fewer than a window of new frames, the previous window's frames are transformed again.
  if (mCapture->getAvailableRead() >= mWindowSize) mCapture->read(&mFrames, mWindowSize);

  const size_t channels = mFrames.getNumChannels();
  // Channels are averaged: two weigh 0.5 each.
  const float weight = 1.0f / static_cast<float>(channels);
  float* input = mFft->getInput();
  for (size_t i = 0; i < mWindowSize; ++i) {
    float sum = 0.0f;
    for (size_t ch = 0; ch < channels; ++ch) sum += mFrames.getChannel(ch)[i] * weight;
    input[i] = sum * mWindow[i];
  }
  mFft->computeMagnitudes(mMagnitudes.data());
  // Each call moves halfway toward the new magnitudes: from 0 toward a steady 1.0 gives 0.5, then
  // 0.75.
  for (size_t k = 0; k < mSpectrum.size(); ++k)
    mSpectrum[k] = 0.5f * mSpectrum[k] + 0.5f * mMagnitudes[k];
  return mSpectrum;
}

}  // namespace fw::audio
