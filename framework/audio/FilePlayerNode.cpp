#include "audio/FilePlayerNode.h"

#include <algorithm>
#include <chrono>

namespace fw::audio {

namespace {

// The output thread cannot wake the reader without a system call, so the reader looks for
// room on its own this often; the ring lasts far longer.
constexpr auto kReaderPollInterval = std::chrono::milliseconds(10);

}  // namespace

FilePlayerNode::FilePlayerNode(SourceFileRef source)
    : SamplePlayerNode(source->getNumChannels(), source->getNumFrames()),
      mSource(std::move(source)),
      mRing(kRingFrames, mSource->getNumChannels()),
      mDecoded(kDecodeFrames, mSource->getNumChannels()) {
  // On the caller's thread, as after every seek: a few milliseconds of decoding, and the reading
  // thread then has the whole ring's time to get the CPU, however busy the start-up keeps it.
  fillRing();
  mReader = std::thread([this] { readLoop(); });
}

FilePlayerNode::~FilePlayerNode() {
  {
    std::lock_guard lock(mReaderMutex);
    mQuit = true;
  }
  mReaderWake.notify_one();
  mReader.join();
}

void FilePlayerNode::seek(size_t frame) {
  std::lock_guard lock(mReaderMutex);
  withOutputHeldOff([&] {
    mRing.clear();
    mReadPosition.store(std::min(frame, getNumFrames()), std::memory_order_relaxed);
    mEof.store(false, std::memory_order_release);
    mSourceDone.store(false, std::memory_order_release);
    mLowestReadAhead.store(kRingFrames, std::memory_order_relaxed);
  });
  mSource->seek(frame);
  fillRing();
  mReaderWake.notify_one();
}

void FilePlayerNode::readLoop() {
  std::unique_lock lock(mReaderMutex);
  while (!mQuit) {
    fillRing();
    mReaderWake.wait_for(lock, kReaderPollInterval, [this] { return mQuit; });
  }
}

void FilePlayerNode::fillRing() {
  while (!mSourceDone.load(std::memory_order_relaxed) &&
         mRing.getAvailableWrite() >= kDecodeFrames) {
    const size_t decoded = mSource->read(&mDecoded, 0, kDecodeFrames);
    mRing.write(mDecoded, decoded);
    // The source gives fewer frames than asked only at its end.
    if (decoded < kDecodeFrames) mSourceDone.store(true, std::memory_order_release);
  }
}

void FilePlayerNode::process(Buffer* buffer) {
  // Read before the ring: once the source is done, every frame it gave is already there.
  const bool sourceDone = mSourceDone.load(std::memory_order_acquire);
  const size_t wanted = buffer->getNumFrames();
  const size_t lead = mRing.getAvailableRead();
  if (!sourceDone && lead < getLowestReadAheadFrames())
    mLowestReadAhead.store(lead, std::memory_order_relaxed);
  const size_t played = mRing.read(buffer, wanted);
  mReadPosition.store(getReadPosition() + played, std::memory_order_relaxed);
  if (played == wanted) return;
  if (sourceDone)
    markEnd();
  else
    mUnderruns.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace fw::audio
