// The three levels every frame is coloured by, from tones fed into the application's own
// monitor. The expected levels come from a plain transform of the tone worked out here, bin by
// bin, not from the framework's analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <mutex>
#include <numbers>
#include <string>

#include "AppHarness.h"
#include "audio/Context.h"

namespace {

constexpr int kWindow = 512;

// One window of a full-scale sine making `cycles` turns per window, the same in both channels.
fw::audio::Buffer toneWindow(double cycles) {
  fw::audio::Buffer window(kWindow, 2);
  for (size_t ch = 0; ch < 2; ++ch)
    for (int i = 0; i < kWindow; ++i)
      window.getChannel(ch)[i] =
          static_cast<float>(std::sin(2 * std::numbers::pi * cycles * i / kWindow));
  return window;
}

// The magnitude of bin k of one window: symmetric Blackman window, the channels averaged,
// |sum of x(i) w(i) e^(-2 pi i k i / 512)| / 512.
double binMagnitude(const fw::audio::Buffer& window, int k) {
  std::complex<double> sum = 0;
  for (int i = 0; i < kWindow; ++i) {
    const double w = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * i / (kWindow - 1)) +
                     0.08 * std::cos(4 * std::numbers::pi * i / (kWindow - 1));
    const double x = (window.getChannel(0)[i] + window.getChannel(1)[i]) / 2.0;
    sum += x * w * std::polar(1.0, -2 * std::numbers::pi * k * i / kWindow);
  }
  return std::abs(sum) / kWindow;
}

struct Levels {
  double bass, mid, high;
};

// What the levels settle at while the monitor hears nothing but this window, again and again.
Levels settledLevels(const fw::audio::Buffer& window) {
  return {binMagnitude(window, 1) * 5, binMagnitude(window, 83) * 7,
          binMagnitude(window, 121) * 20};
}

class AudioLevels : public SharedAppTest<64, 64> {};

TEST_F(AudioLevels, EachLevelFollowsItsOwnBinOfTheMonitoredTrack) {
  QuillmereApp& app = harness->app();
  fw::audio::MonitorSpectralNode& monitor = *app.mSpectrumNode;
  ASSERT_EQ(monitor.getWindowSize(), static_cast<size_t>(kWindow));
  ASSERT_EQ(monitor.getNumChannels(), 2u);

  // While the graph is held the output thread waits and leaves the monitor alone:
  // only the windows fed here reach it. What the track left in the capture (two windows at
  // most) is read away, and what it left in the smoothing dies away under silence.
  std::lock_guard hold(monitor.getContext()->getGraphMutex());
  for (int i = 0; i < 3; ++i) monitor.getMagSpectrum();
  fw::audio::Buffer silence(kWindow, 2);
  for (int i = 0; i < 32; ++i) {
    monitor.process(&silence);
    monitor.getMagSpectrum();
  }

  struct Tone {
    const char* name;
    double cycles;  // turns per window: bin k's centre makes k
    double Levels::*driven;
  };
  const Tone tones[] = {{"bin 83", 83, &Levels::mid},
                        {"bin 121", 121, &Levels::high},
                        {"low tone in bin 1", 1, &Levels::bass}};
  // A full-scale sine at the centre of bin 83 settles the mid level at about 1.467.
  EXPECT_NEAR(settledLevels(toneWindow(83)).mid, 1.467, 0.001);

  Levels before{0, 0, 0};
  for (const Tone& tone : tones) {
    SCOPED_TRACE(tone.name);
    fw::audio::Buffer window = toneWindow(tone.cycles);
    const Levels target = settledLevels(window);
    // Each update reads one fresh window and moves every bin halfway to its magnitude.
    Levels expected = before;
    for (int frame = 1; frame <= 24; ++frame) {
      monitor.process(&window);
      app.update();
      expected = {(expected.bass + target.bass) / 2, (expected.mid + target.mid) / 2,
                  (expected.high + target.high) / 2};
      ASSERT_NEAR(app.mBass, expected.bass, 2e-3) << "frame " << frame;
      ASSERT_NEAR(app.mMid, expected.mid, 2e-3) << "frame " << frame;
      ASSERT_NEAR(app.mHigh, expected.high, 2e-3) << "frame " << frame;
    }
    before = {app.mBass, app.mMid, app.mHigh};
    // The tone moves its own level; the other two stay near silence.
    for (double Levels::*level : {&Levels::bass, &Levels::mid, &Levels::high}) {
      if (level == tone.driven)
        EXPECT_GT(before.*level, 0.9);
      else
        EXPECT_LT(before.*level, 0.01);
    }
  }
}

}  // namespace
