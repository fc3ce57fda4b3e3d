#pragma once

#include <cstddef>
#include <memory>

#include "audio/Buffer.h"
#include "audio/Resampler.h"

namespace fw::audio {

class SourceFile;
using SourceFileRef = std::shared_ptr<SourceFile>;

// A decoder over an encoded track. It reads in its output format: the sample rate and channel
// count it was asked for, converting from the track's own when they differ.
class SourceFile {
 public:
  virtual ~SourceFile();
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  size_t getSampleRate() const { return mSampleRate; }
  size_t getNumChannels() const { return mNumChannels; }
  size_t getNativeSampleRate() const { return mNativeSampleRate; }
  size_t getNativeNumChannels() const { return mNativeNumChannels; }
  // Length in frames at the output sample rate.
  size_t getNumFrames() const { return mNumFrames; }

  // 0 keeps the track's own value. Reading continues from the start.
  void setOutputFormat(size_t sampleRate, size_t numChannels = 0);

  // Decodes up to numFrames frames into buffer from frame frameOffset on; fewer only at the
  // end of the track. The buffer has the output channel count.
  size_t read(Buffer* buffer, size_t frameOffset, size_t numFrames);
  // Continues reading from frame (in output frames).
  void seek(size_t frame);

  // A decoder of its own over the same data, in the given output format (0 keeps the track's).
  SourceFileRef cloneWithFormat(size_t sampleRate, size_t numChannels = 0) const;
  // The whole track decoded in the output format, by a decoder of its own.
  BufferRef loadBuffer() const;

 protected:
  SourceFile() = default;
  // The decoder reports the track's format once it has opened it.
  void setNativeFormat(size_t sampleRate, size_t numChannels, size_t numFrames);

  // Decodes up to numFrames frames in the track's format to the start of buffer; 0 at the end.
  virtual size_t decode(Buffer* buffer, size_t numFrames) = 0;
  virtual void seekNative(size_t frame) = 0;
  virtual std::unique_ptr<SourceFile> cloneNative() const = 0;

 private:
  size_t readInOutputChannels(Buffer* buffer, size_t numFrames);

  size_t mNativeSampleRate = 0;
  size_t mNativeNumChannels = 0;
  size_t mNativeNumFrames = 0;
  size_t mSampleRate = 0;
  size_t mNumChannels = 0;
  size_t mNumFrames = 0;
  Buffer mNative;     // decoded frames before the channels change
  Buffer mConverted;  // frames in the output format before they reach the caller
  std::unique_ptr<Resampler> mResampler;  // only when the rates differ
};

}  // namespace fw::audio
