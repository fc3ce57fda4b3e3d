/*
 * Drives an application on the main thread. launch reads its settings, opens an SDL window with an
 * OpenGL context and calls setup and a first resize; run then repeats pass (update, draw, swap) at
 * the settings' frame rate, handling SDL events between passes and while it waits. Signals, window
 * closing and the application's own quit all end up in the application's flag, which quitRequested
 * polls at each safe point. The destructor hides the window, then shuts down and releases the
 * application before it deletes the context and window.
 */
#include "app/Runner.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/QuitSignals.h"
#include "app/VideoDriverCheck.h"
#include "app/VideoStart.h"
#include "gl/Matrices.h"

namespace fw::app {

namespace {

// Sample counts from most to fewest: a wanted count of 6 skips 16 and 8 and tries 6, then 4 and 2;
// a level asking for 32 starts at 16.
constexpr int kSampleLadder[] = {16, 8, 6, 4, 2};

// Maps SDL's button mask onto MouseEvent's own bits; any other buttons are dropped.
uint32_t buttonsFromSdl(uint32_t state) {
  uint32_t buttons = 0;
  if (state & SDL_BUTTON_LMASK) buttons |= MouseEvent::kLeft;
  if (state & SDL_BUTTON_MMASK) buttons |= MouseEvent::kMiddle;
  if (state & SDL_BUTTON_RMASK) buttons |= MouseEvent::kRight;
  return buttons;
}

}  // namespace

// Negative levels mean no multisampling, and levels above 6 are held at 32 samples.
int RendererGl::samplesForLevel(int level) {
  static constexpr int kSamples[] = {0, 2, 4, 6, 8, 16, 32};
  if (level < 0) return 0;
  return kSamples[level > 6 ? 6 : level];
}

// A null renderer becomes default settings (the 16-sample level), and a missing clock becomes a
// steady clock that starts counting now.
Runner::Runner(std::unique_ptr<AppBasic> app, RendererRef renderer, std::string title,
               RunnerOptions options)
    : mApp(std::move(app)),
      mRenderer(renderer ? std::move(renderer) : std::make_shared<RendererGl>()),
      mTitle(std::move(title)),
      mOptions(std::move(options)),
      mClock(mOptions.clock ? mOptions.clock : std::make_shared<SteadyClock>()) {
  // The application reaches the runner for time and window size, and the free functions reach the
  // application through sCurrent.
  mApp->mRunner = this;
  AppBasic::sCurrent = mApp.get();
}

Runner::~Runner() {
  // The screen is given back before the slower teardown of the application and the context.
  if (mWindow) SDL_HideWindow(mWindow);
  // Cleared only while it still points at this application, so an application that another runner
  // set since is left in place.
  if (AppBasic::sCurrent == mApp.get()) AppBasic::sCurrent = nullptr;
  if (mApp) {
    // shutdown is called only when a window was created, so a quit before the window skips it.
    if (mWindow) mApp->shutdown();
    // The application's GL objects go while their context is still current.
    mApp.reset();
  }
  if (mContext) SDL_GL_DeleteContext(mContext);
  if (mWindow) SDL_DestroyWindow(mWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Runner::launch() {
  AppBasic::Settings settings;
  settings.setTitle(mTitle);
  mApp->prepareSettings(&settings);
  // A zero or negative rate becomes 60, which keeps the period in run finite.
  mFrameRate = settings.getFrameRate() > 0 ? settings.getFrameRate() : 60;
  // A quit during start-up skips what is left of it; the frame loop then ends before a frame.
  if (quitRequested()) return;
  createWindow(settings);
  if (quitRequested()) return;
  mApp->setup();
  // Sets the viewport and matrices and gives the application a resize before its first frame.
  handleResize();
}

void Runner::createWindow(const AppBasic::Settings& settings) {
  // Keeps a full-screen window from minimising when focus goes elsewhere.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (startVideoSubsystem() != 0)
    throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
  requireVisibleVideoDriver();

  const int wanted = RendererGl::samplesForLevel(mRenderer->getAntiAliasing());
  for (int samples : kSampleLadder) {
    if (samples <= wanted && tryCreateWindow(settings, samples)) break;
  }
  // When no ladder count succeeded, or none qualified because 0 samples were wanted, a window
  // without multisampling is the last attempt, and its failure throws.
  if (!mWindow && !tryCreateWindow(settings, 0))
    throw std::runtime_error(std::string("Cannot create the window: ") + SDL_GetError());

  mContext = SDL_GL_CreateContext(mWindow);
  if (!mContext)
    throw std::runtime_error(std::string("Cannot create the OpenGL context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(mWindow, mContext);
  // The timer paces the frames; a swap that waits for the display may only do so adaptively.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // The count actually granted, which can differ from the count requested.
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &mSamples);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_DisableScreenSaver();
  SDL_PumpEvents();
  // Setup already works at the window's size, before the first resize.
  SDL_GL_GetDrawableSize(mWindow, &mDrawableSize.x, &mDrawableSize.y);
}

bool Runner::tryCreateWindow(const AppBasic::Settings& settings, int samples) {
  // Each attempt starts from SDL's defaults, not from what a failed attempt set.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  Vec2i size = settings.getWindowSize();
  // A windowed size in the options overrides both the settings' size and full screen.
  if (mOptions.windowedSize) {
    size = *mOptions.windowedSize;
  } else if (settings.isFullScreen()) {
    // The whole main display at its current mode: a borderless desktop full-screen window.
    SDL_Rect bounds;
    // If the bounds cannot be read, the settings' size and the centred position stay, with the
    // full-screen flags still set.
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
      x = bounds.x;
      y = bounds.y;
      size = Vec2i(bounds.w, bounds.h);
    }
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  }
  mWindow = SDL_CreateWindow(settings.getTitle().c_str(), x, y, size.x, size.y, flags);
  return mWindow != nullptr;
}

void Runner::handleResize() {
  Vec2i size;
  SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
  mDrawableSize = size;
  // A zero drawable size leaves the viewport and matrices as they were, but the size is stored and
  // the application is still told.
  if (size.x > 0 && size.y > 0) {
    gl::setViewport(Area(0, 0, size.x, size.y));
    gl::setMatricesWindowPersp(size);
  }
  mApp->resize();
}

bool Runner::quitRequested() {
  // A signal is folded into the application's flag, which then stays raised.
  if (quitSignalled()) mApp->quit();
  return mApp->isQuitRequested();
}

bool Runner::pass() {
  // Only a quit seen before the pass ends the loop; a quit raised inside update still lets this
  // pass draw and swap.
  if (quitRequested()) return false;
  mApp->update();
  if (mAfterUpdate) mAfterUpdate();
  // Nobody sees a minimised or hidden window: time, update and music go on, drawing waits.
  if (SDL_GetWindowFlags(mWindow) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return true;
  mApp->draw();
  if (mBeforeSwap) mBeforeSwap();
  SDL_GL_SwapWindow(mWindow);
  return true;
}

void Runner::dispatchPendingEvents() {
  SDL_Event event;
  while (!quitRequested() && SDL_PollEvent(&event)) handleEvent(event);
}

void Runner::waitUntil(double seconds) {
  while (!quitRequested()) {
    const double remaining = seconds - mClock->seconds();
    if (remaining <= 0) return;
    SDL_Event event;
    // Rounded down to whole milliseconds but at least 1: 16.7 ms left waits 16 ms, and 0.4 ms
    // waits 1 ms. The loop reads the clock again because an event ends the wait early.
    const int timeoutMs = std::max(1, static_cast<int>(remaining * 1000));
    // A wait function in the options replaces SDL's own.
    const bool arrived = mOptions.waitEvent ? mOptions.waitEvent(&event, timeoutMs)
                                            : SDL_WaitEventTimeout(&event, timeoutMs) != 0;
    if (arrived) {
      handleEvent(event);
      dispatchPendingEvents();
    }
  }
}

void Runner::run() {
  launch();
  const double period = 1.0 / mFrameRate;
  // Frame times are counted from the launch on a fixed grid, so a late pass is followed by a
  // shorter wait and the average rate holds.
  double nextFrame = mClock->seconds();
  while (pass()) {
    nextFrame += period;
    const double behind = mClock->seconds() - nextFrame;
    // More than a second late: drop whole periods instead of racing to catch up.
    if (behind > 1.0) nextFrame += std::floor(behind / period) * period;
    dispatchPendingEvents();
    waitUntil(nextFrame);
  }
}

MouseEvent Runner::mouseEventAt(int windowX, int windowY, uint32_t sdlButtons, float wheel) const {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(mWindow, &windowW, &windowH);
  // Events come in window points; the application works in pixels, also on high-DPI displays.
  const double sx = windowW > 0 ? static_cast<double>(mDrawableSize.x) / windowW : 1.0;
  const double sy = windowH > 0 ? static_cast<double>(mDrawableSize.y) / windowH : 1.0;
  return MouseEvent(static_cast<int>(windowX * sx), static_cast<int>(windowY * sy),
                    buttonsFromSdl(sdlButtons), wheel);
}

void Runner::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      mApp->quit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // The window goes at once; the context stays until the application is released.
        SDL_HideWindow(mWindow);
        mApp->quit();
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Vec2i size;
        SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
        // A size event that leaves the drawable size unchanged makes no resize call.
        if (size != mDrawableSize) handleResize();
      }
      break;
    case SDL_KEYDOWN:
      mApp->keyDown(KeyEvent(event.key.keysym.sym));
      break;
    case SDL_KEYUP:
      mApp->keyUp(KeyEvent(event.key.keysym.sym));
      break;
    case SDL_MOUSEMOTION: {
      const MouseEvent mouse = mouseEventAt(event.motion.x, event.motion.y, event.motion.state);
      // Motion with any of the three buttons held is a drag.
      if (event.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK))
        mApp->mouseDrag(mouse);
      else
        mApp->mouseMove(mouse);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The buttons are read from the mouse state at dispatch time, not taken from the event.
      const uint32_t state = SDL_GetMouseState(nullptr, nullptr);
      const MouseEvent mouse = mouseEventAt(event.button.x, event.button.y, state);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        mApp->mouseDown(mouse);
      else
        mApp->mouseUp(mouse);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      // Uses the pointer's current position and the wheel's fractional vertical step.
      const uint32_t state = SDL_GetMouseState(&x, &y);
      mApp->mouseWheel(mouseEventAt(x, y, state, event.wheel.preciseY));
      break;
    }
    default:
      break;
  }
}

}  // namespace fw::app
