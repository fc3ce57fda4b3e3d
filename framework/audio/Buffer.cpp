/*
 * Zero-filled planar sample storage, and mixing that adds one buffer into another by a rule chosen
 * from the two channel counts.
 */
#include "audio/Buffer.h"

#include <algorithm>

namespace fw::audio {

Buffer::Buffer(size_t numFrames, size_t numChannels)
    : mNumFrames(numFrames), mNumChannels(numChannels), mData(numFrames * numChannels, 0.0f) {}

void Buffer::zero() {
  std::fill(mData.begin(), mData.end(), 0.0f);
}

namespace {

void addScaled(const float* source, float* destination, size_t numFrames, float scale) {
  for (size_t i = 0; i < numFrames; ++i) destination[i] += source[i] * scale;
}

}  // namespace

// Adds onto what destination already holds; the caller keeps numFrames within both buffers.
void mixInto(const Buffer& source, Buffer* destination, size_t numFrames) {
  const size_t sourceChannels = source.getNumChannels();
  const size_t destinationChannels = destination->getNumChannels();
  // Tested first, so mono into mono takes this branch at scale 1.
  if (sourceChannels == 1) {
    for (size_t ch = 0; ch < destinationChannels; ++ch)
      addScaled(source.getChannel(0), destination->getChannel(ch), numFrames, 1.0f);
  } else if (destinationChannels == 1) {
    // Stereo into mono adds each channel at 0.5: samples 0.2 and 0.6 give 0.4.
    const float scale = 1.0f / static_cast<float>(sourceChannels);
    for (size_t ch = 0; ch < sourceChannels; ++ch)
      addScaled(source.getChannel(ch), destination->getChannel(0), numFrames, scale);
  } else {
    for (size_t ch = 0; ch < std::min(sourceChannels, destinationChannels); ++ch)
      addScaled(source.getChannel(ch), destination->getChannel(ch), numFrames, 1.0f);
  }
}

}  // namespace fw::audio
