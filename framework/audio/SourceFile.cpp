/*
 * Reads a track in the requested rate and channel count on top of a subclass's native decode and
 * seekNative. Channels are mixed to the output count first, and a Resampler then converts the rate
 * when it differs. setNativeFormat stores the track's format and calls setOutputFormat. That
 * rebuilds the buffers and the resampler and seeks to 0, so every format change restarts reading.
 */
#include "audio/SourceFile.h"

#include <algorithm>

namespace fw::audio {

namespace {

constexpr size_t kChunkFrames = 4096;

}  // namespace

SourceFile::~SourceFile() = default;

void SourceFile::setNativeFormat(size_t sampleRate, size_t numChannels, size_t numFrames) {
  mNativeSampleRate = sampleRate;
  mNativeNumChannels = numChannels;
  mNativeNumFrames = numFrames;
  setOutputFormat(0, 0);
}

void SourceFile::setOutputFormat(size_t sampleRate, size_t numChannels) {
  mSampleRate = sampleRate ? sampleRate : mNativeSampleRate;
  mNumChannels = numChannels ? numChannels : mNativeNumChannels;
  mNative = Buffer(kChunkFrames, mNativeNumChannels);
  mConverted = Buffer(kChunkFrames, mNumChannels);
  mResampler.reset();
  mNumFrames = mNativeNumFrames;
  // Example: a 1000-frame track at 44,100 Hz played at 48,000 Hz gets ceil(1000 × 48000 / 44100) =
  // 1089 output frames.
  if (mSampleRate != mNativeSampleRate) {
    mResampler = std::make_unique<Resampler>(mNumChannels, mNativeSampleRate, mSampleRate);
    mNumFrames = mResampler->outputFramesFor(mNativeNumFrames);
  }
  seek(0);
}

void SourceFile::seek(size_t frame) {
  // The frame is clamped, so seeking past the end lands on the end, where read then returns 0.
  frame = std::min(frame, mNumFrames);
  if (mResampler) {
    // The resampler starts from an earlier, aligned input frame and drops output up to frame, so
    // the decoder must seek to the frame it returns.
    seekNative(mResampler->restartAt(frame));
  } else {
    seekNative(frame);
  }
}

size_t SourceFile::readInOutputChannels(Buffer* buffer, size_t numFrames) {
  if (mNumChannels == mNativeNumChannels) return decode(buffer, numFrames);
  // The frames are decoded into mNative, capped at its kChunkFrames size, then mixed into the
  // zeroed buffer.
  const size_t decoded = decode(&mNative, std::min(numFrames, kChunkFrames));
  buffer->zero();
  mixInto(mNative, buffer, decoded);
  return decoded;
}

size_t SourceFile::read(Buffer* buffer, size_t frameOffset, size_t numFrames) {
  size_t done = 0;
  while (done < numFrames) {
    // Each pass asks for at most kChunkFrames, the size of mConverted.
    const size_t wanted = std::min(numFrames - done, kChunkFrames);
    const size_t got =
        mResampler ? mResampler->process(
                         [this](Buffer* in, size_t n) { return readInOutputChannels(in, n); },
                         &mConverted, wanted)
                   : readInOutputChannels(&mConverted, wanted);
    // 0 means the input, and any filter tail, is finished; done counts only the frames copied.
    if (got == 0) break;
    for (size_t ch = 0; ch < mNumChannels; ++ch)
      std::copy_n(mConverted.getChannel(ch), got, buffer->getChannel(ch) + frameOffset + done);
    done += got;
  }
  return done;
}

SourceFileRef SourceFile::cloneWithFormat(size_t sampleRate, size_t numChannels) const {
  SourceFileRef clone = cloneNative();
  clone->setOutputFormat(sampleRate, numChannels);
  return clone;
}

BufferRef SourceFile::loadBuffer() const {
  // Reading through a clone leaves this decoder's position untouched, and the same format keeps
  // the length equal to mNumFrames.
  SourceFileRef decoder = cloneWithFormat(mSampleRate, mNumChannels);
  auto buffer = std::make_shared<Buffer>(mNumFrames, mNumChannels);
  decoder->read(buffer.get(), 0, mNumFrames);
  return buffer;
}

}  // namespace fw::audio
