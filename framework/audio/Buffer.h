#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace fw::audio {

// Planar samples: each channel's frames lie next to each other.
class Buffer {
 public:
  Buffer() = default;
  Buffer(size_t numFrames, size_t numChannels);

  size_t getNumFrames() const { return mNumFrames; }
  size_t getNumChannels() const { return mNumChannels; }
  float* getChannel(size_t channel) { return mData.data() + channel * mNumFrames; }
  const float* getChannel(size_t channel) const { return mData.data() + channel * mNumFrames; }
  void zero();

 private:
  size_t mNumFrames = 0;
  size_t mNumChannels = 0;
  std::vector<float> mData;
};

using BufferRef = std::shared_ptr<Buffer>;

// Adds the first numFrames frames of source to destination. Equal channel counts add channel
// by channel; a mono source feeds every channel; a mono destination takes the average;
// otherwise the channels both have are added and the rest left alone.
void mixInto(const Buffer& source, Buffer* destination, size_t numFrames);

}  // namespace fw::audio
