#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "QuillmereApp.h"
#include "Rgba.h"
#include "app/Clock.h"
#include "app/Runner.h"

// Runs the real application in a plain window of a chosen size with a clock set by hand,
// one pass at a time, and keeps each frame's pixels.
class AppHarness {
 public:
  explicit AppHarness(int width = 320, int height = 180);
  ~AppHarness();

  QuillmereApp& app() { return *mApp; }
  const QuillmereApp& app() const { return *mApp; }
  SDL_Window* sdlWindow() const { return mRunner->getSdlWindow(); }
  // Delivers the events already queued, such as the window system's.
  void dispatchPendingEvents() { mRunner->dispatchPendingEvents(); }

  // Setup and the first resize, with the clock at 0: the scene time of a pass is its clock.
  void launch();
  // One pass of update, draw and swap at scene time t; false when the app has quit. Without
  // keepPixels the frame is not read back, and frame() still holds an earlier one.
  bool frameAt(double t, bool keepPixels = true);
  // From now on every frame is drawn with these levels instead of the live ones.
  void forceLevels(float bass, float mid, float high);
  // From now on every frame is drawn through this camera instead of the paths' one, until
  // released.
  void forceCamera(const fw::CameraPersp& camera) { mForcedCamera = camera; }
  void releaseCamera() { mForcedCamera.reset(); }
  // Undoes what a test changed through the harness: the live levels and the paths' camera
  // again, the window at its launch size, the mouse back at (0, 0) if it was moved. False
  // when the window does not take its size back.
  bool restore();
  // Resizes the window and delivers the events the change brings; true once the
  // application has the new size.
  bool resizeWindow(int width, int height);
  // Delivers an event through the runner's own dispatch.
  void send(SDL_Event event);
  void sendKey(SDL_Keycode key, bool down = true);
  void sendMouseMotion(int x, int y, uint32_t sdlButtonState = 0);

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  // The last frame, rows top to bottom.
  const std::vector<uint8_t>& frame() const { return mFrame; }
  Rgba pixel(int x, int y) const;
  int framesDrawn() const { return mFramesDrawn; }

 private:
  void captureFrame();
  void applyForcedState();

  int mWidth, mHeight;
  const int mLaunchWidth, mLaunchHeight;
  bool mMouseMoved = false;
  std::shared_ptr<fw::app::ManualClock> mClock;
  QuillmereApp* mApp;
  std::unique_ptr<fw::app::Runner> mRunner;
  std::vector<uint8_t> mFrame;
  bool mKeepPixels = true;
  int mFramesDrawn = 0;
  std::optional<fw::Vec3f> mForcedLevels;
  std::optional<fw::CameraPersp> mForcedCamera;
};

// A test suite that shares one launched application of the given window size. Each test
// leaves it as it found it: a fixture that overrides TearDown calls this one.
template <int Width, int Height>
class SharedAppTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(harness->restore()); }
  static void SetUpTestSuite() {
    harness = new AppHarness(Width, Height);
    harness->launch();
  }
  static void TearDownTestSuite() {
    delete harness;
    harness = nullptr;
  }
  static inline AppHarness* harness = nullptr;
};
