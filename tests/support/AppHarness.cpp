#include "AppHarness.h"

#include <epoxy/gl.h>

#include <cstdlib>

// Last: Xlib defines macros (None, Bool) that would clash with other headers.
#include <X11/Xlib.h>

namespace {

// Windows of tests are centred on a screen they share; the pointer, at the screen's centre
// where the X server put it, would enter each of them and reach the application as a mouse
// move. In the corner it stays outside every window that does not cover the whole screen.
void parkPointerInTheCorner() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
  XCloseDisplay(display);
}

}  // namespace

AppHarness::AppHarness(int width, int height)
    : mWidth(width), mHeight(height), mClock(std::make_shared<fw::app::ManualClock>()) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  parkPointerInTheCorner();
  auto app = std::make_unique<QuillmereApp>();
  mApp = app.get();
  fw::app::RunnerOptions options;
  options.clock = mClock;
  options.windowedSize = fw::Vec2i(width, height);
  mRunner = std::make_unique<fw::app::Runner>(
      std::move(app), std::make_shared<fw::app::RendererGl>(fw::app::RendererGl::AA_MSAA_16),
      "QuillmereApp", options);
  mRunner->setBeforeSwap([this] { captureFrame(); });
}

AppHarness::~AppHarness() = default;

void AppHarness::launch() {
  mClock->set(0);
  mRunner->launch();
}

bool AppHarness::frameAt(double t) {
  mClock->set(t);
  return mRunner->pass();
}

void AppHarness::forceLevels(float bass, float mid, float high) {
  mRunner->setAfterUpdate([this, bass, mid, high] {
    mApp->mBass = bass;
    mApp->mMid = mid;
    mApp->mHigh = high;
  });
}

bool AppHarness::resizeWindow(int width, int height) {
  SDL_SetWindowSize(mRunner->getSdlWindow(), width, height);
  const fw::Vec2i wanted(width, height);
  for (int i = 0; i < 400 && mRunner->getWindowSize() != wanted; ++i) {
    SDL_Delay(5);
    mRunner->dispatchPendingEvents();
  }
  return mRunner->getWindowSize() == wanted;
}

void AppHarness::send(SDL_Event event) {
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
  const size_t i = (static_cast<size_t>(y) * mWidth + x) * 4;
  return {mFrame[i], mFrame[i + 1], mFrame[i + 2], mFrame[i + 3]};
}

void AppHarness::captureFrame() {
  const fw::Vec2i size = mRunner->getWindowSize();
  mWidth = size.x;
  mHeight = size.y;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(mWidth) * mHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  mFrame.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(mWidth) * 4;
  for (int y = 0; y < mHeight; ++y)
    std::copy_n(bottomUp.begin() + (mHeight - 1 - y) * row, row, mFrame.begin() + y * row);
  ++mFramesDrawn;
}
