/*
 * Wraps the application's Runner with a manual clock and two hooks so tests can drive it one pass
 * at a time. The constructor builds the runner, and launch starts it and installs an SDL filter
 * that drops mouse events not tagged by send. Each frameAt sets the clock and runs one pass. After
 * update, the forced levels and camera are written into the app; before the swap, the back buffer
 * is read into a top-to-bottom copy when pixels are kept. restore clears these overrides and
 * returns the window to its launch size.
 */
#include "AppHarness.h"

#include <epoxy/gl.h>

#include <cstdlib>

namespace {

// Marks the mouse input the harness sends. On an X server shared with other tests, windows
// come and go under the pointer, and the enter events they bring would move the application's
// mouse at any time; only the harness's own mouse input gets through.
constexpr Uint32 kHarnessMouse = 0x51554c4c;

bool isMouseEvent(const SDL_Event& event) {
  return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
}

// Returns a reference to the device id field of the event member the type selects; the default
// case covers button down and button up.
Uint32& mouseOf(SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return event.motion.which;
    case SDL_MOUSEWHEEL:
      return event.wheel.which;
    default:
      return event.button.which;
  }
}

// Returns nonzero to keep an event: every non-mouse event passes, and a mouse event passes only
// when its id is the harness tag.
int keepOnlyHarnessMouse(void*, SDL_Event* event) {
  return !isMouseEvent(*event) || mouseOf(*event) == kHarnessMouse;
}

}  // namespace

AppHarness::AppHarness(int width, int height)
    : mWidth(width),
      mHeight(height),
      mLaunchWidth(width),
      mLaunchHeight(height),
      mClock(std::make_shared<fw::app::ManualClock>()) {
  // The final 0 leaves in place any SDL_AUDIODRIVER already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto app = std::make_unique<QuillmereApp>();
  // The raw pointer is taken before ownership moves into the runner, and it stays valid while
  // mRunner lives.
  mApp = app.get();
  fw::app::RunnerOptions options;
  options.clock = mClock;
  options.windowedSize = fw::Vec2i(width, height);
  mRunner = std::make_unique<fw::app::Runner>(
      std::move(app), std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16),
      "QuillmereApp", options);
  mRunner->setBeforeSwap([this] {
    ++mFramesDrawn;
    if (mKeepPixels) captureFrame();
  });
  mRunner->setAfterUpdate([this] { applyForcedState(); });
}

AppHarness::~AppHarness() = default;

void AppHarness::launch() {
  mClock->set(0);
  mRunner->launch();
  // Set once the video system runs, and applied to what is already queued.
  SDL_SetEventFilter(keepOnlyHarnessMouse, nullptr);
  SDL_FilterEvents(keepOnlyHarnessMouse, nullptr);
}

bool AppHarness::frameAt(double t, bool keepPixels) {
  // The clock is set before the pass so the update sees scene time t, and mKeepPixels is read by
  // the before-swap hook during that same pass.
  mClock->set(t);
  mKeepPixels = keepPixels;
  return mRunner->pass();
}

void AppHarness::forceLevels(float bass, float mid, float high) {
  mForcedLevels = fw::Vec3f(bass, mid, high);
}

void AppHarness::applyForcedState() {
  if (mForcedLevels) {
    mApp->mBass = mForcedLevels->x;
    mApp->mMid = mForcedLevels->y;
    mApp->mHigh = mForcedLevels->z;
  }
  if (mForcedCamera) mApp->mCamHolder.setCamera(*mForcedCamera);
}

bool AppHarness::restore() {
  mForcedLevels.reset();
  mForcedCamera.reset();
  if (mMouseMoved) sendMouseMotion(0, 0);
  mMouseMoved = false;
  const fw::Vec2i launched(mLaunchWidth, mLaunchHeight);
  // The window is resized only when its size has changed, so the usual case does not wait.
  return mRunner->getWindowSize() == launched || resizeWindow(launched.x, launched.y);
}

bool AppHarness::resizeWindow(int width, int height) {
  SDL_SetWindowSize(mRunner->getSdlWindow(), width, height);
  const fw::Vec2i wanted(width, height);
  // Polls up to 400 times at 5 ms each, about 2 s, dispatching events each time so the runner
  // picks up the new size.
  for (int i = 0; i < 400 && mRunner->getWindowSize() != wanted; ++i) {
    SDL_Delay(5);
    mRunner->dispatchPendingEvents();
  }
  return mRunner->getWindowSize() == wanted;
}

void AppHarness::send(SDL_Event event) {
  if (isMouseEvent(event)) {
    // The tag lets this event through the filter installed in launch.
    mouseOf(event) = kHarnessMouse;
    mMouseMoved = true;
  }
  SDL_PushEvent(&event);
  mRunner->dispatchPendingEvents();
}

void AppHarness::sendKey(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.windowID = SDL_GetWindowID(mRunner->getSdlWindow());
  send(event);
}

void AppHarness::sendMouseMotion(int x, int y, uint32_t sdlButtonState) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.state = sdlButtonState;
  event.motion.windowID = SDL_GetWindowID(mRunner->getSdlWindow());
  send(event);
}

Rgba AppHarness::pixel(int x, int y) const {
  // For example, with width 320, pixel (2, 1) starts at (320 + 2) * 4 = 1288.
  const size_t i = (static_cast<size_t>(y) * mWidth + x) * 4;
  return {mFrame[i], mFrame[i + 1], mFrame[i + 2], mFrame[i + 3]};
}

void AppHarness::captureFrame() {
  // The width and height follow the window, so after a resize, frame() and pixel() use the new
  // size.
  const fw::Vec2i size = mRunner->getWindowSize();
  mWidth = size.x;
  mHeight = size.y;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(mWidth) * mHeight * 4);
  // A pack alignment of 1 keeps rows tightly packed at width * 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  mFrame.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(mWidth) * 4;
  // OpenGL returns rows bottom up, so row y of mFrame copies row height - 1 - y; in a 180-row
  // frame, row 0 takes row 179.
  for (int y = 0; y < mHeight; ++y)
    std::copy_n(bottomUp.begin() + (mHeight - 1 - y) * row, row, mFrame.begin() + y * row);
}
