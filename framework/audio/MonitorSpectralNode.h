#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "audio/Fft.h"
#include "audio/Node.h"
#include "audio/RingBuffer.h"

namespace fw::audio {

// Listens to its input and gives a smoothed magnitude spectrum of the latest window. It feeds
// nothing; the context pulls it on every block. The output thread captures, the main thread
// analyses.
class MonitorSpectralNode : public Node {
 public:
  class Format {
   public:
    // Frames per spectrum, which is also the FFT size; 0 takes the context's frames per block.
    Format& windowSize(size_t frames) {
      mWindowSize = frames;
      return *this;
    }
    size_t getWindowSize() const { return mWindowSize; }

   private:
    size_t mWindowSize = 0;
  };

  explicit MonitorSpectralNode(const Format& format);
  ~MonitorSpectralNode() override;

  // Main thread. Analyses the next full window of unread frames, or the previous window again
  // when there is none (silence before the first), and moves every bin halfway to the new
  // magnitude. Window size / 2 values; the reference stays valid and keeps its storage.
  const std::vector<float>& getMagSpectrum();
  size_t getWindowSize() const { return mWindowSize; }

  // Output thread: captures the block unless the capture is full (it keeps two windows).
  void process(Buffer* buffer) override;

 protected:
  void initialize() override;
  void channelsChanged() override;
  bool needsAutoPull() const override { return true; }

 private:
  Format mFormat;
  size_t mWindowSize = 0;
  std::vector<float> mWindow;
  std::unique_ptr<RealFft> mFft;
  std::unique_ptr<RingBuffer> mCapture;
  Buffer mFrames;  // the window analysed last
  std::vector<float> mMagnitudes;
  std::vector<float> mSpectrum;
};

using MonitorSpectralNodeRef = std::shared_ptr<MonitorSpectralNode>;

}  // namespace fw::audio
