#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppBasic.h"
#include "app/Clock.h"

namespace fw::app {

struct RunnerOptions {
  // Null means a steady clock started at launch.
  std::shared_ptr<Clock> clock;
  // Test harnesses ask for a plain window of this size instead of the full-screen one.
  std::optional<Vec2i> windowedSize;
  // How the loop waits up to timeoutMs for an event while the next frame is ahead; true when
  // one arrived. Null waits on SDL's queue; tests pass one that moves a manual clock instead.
  std::function<bool(SDL_Event* event, int timeoutMs)> waitEvent;
};

// Owns the window, the OpenGL context and the application, and drives the lifecycle:
// settings, window, setup, first resize, then passes of update, draw and swap. A quit signal
// (QuitSignals.h) quits the application like closing the window. Destroying it hides the window
// first, then shuts the application down.
class Runner {
 public:
  Runner(std::unique_ptr<AppBasic> app, RendererRef renderer, std::string title,
         RunnerOptions options = {});
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;
  ~Runner();

  // Settings, window and context, setup once, resize once; stops short once quit is requested.
  void launch();
  // One pass of update, draw and swap; draw and swap only while the window is neither
  // minimised nor hidden. Returns false, doing nothing, once quit is requested.
  bool pass();
  // Delivers the events waiting in the queue; stops early when quit is requested.
  void dispatchPendingEvents();
  // launch, then the paced frame loop until quit.
  void run();

  AppBasic& app() { return *mApp; }
  const Clock& clock() const { return *mClock; }
  Vec2i getWindowSize() const { return mDrawableSize; }
  SDL_Window* getSdlWindow() const { return mWindow; }
  int getSamples() const { return mSamples; }
  // Test hooks: after update (before draw), and after draw with the frame still in the back
  // buffer.
  void setAfterUpdate(std::function<void()> callback) { mAfterUpdate = std::move(callback); }
  void setBeforeSwap(std::function<void()> callback) { mBeforeSwap = std::move(callback); }

 private:
  // The application's quit flag, raised first when a quit signal has arrived.
  bool quitRequested();
  void createWindow(const AppBasic::Settings& settings);
  bool tryCreateWindow(const AppBasic::Settings& settings, int samples);
  void handleEvent(const SDL_Event& event);
  void handleResize();
  MouseEvent mouseEventAt(int windowX, int windowY, uint32_t sdlButtons, float wheel = 0) const;
  void waitUntil(double seconds);

  std::unique_ptr<AppBasic> mApp;
  RendererRef mRenderer;
  std::string mTitle;
  RunnerOptions mOptions;
  std::shared_ptr<Clock> mClock;
  float mFrameRate = 60;
  SDL_Window* mWindow = nullptr;
  SDL_GLContext mContext = nullptr;
  int mSamples = 0;
  Vec2i mDrawableSize{0, 0};
  std::function<void()> mAfterUpdate;
  std::function<void()> mBeforeSwap;
};

}  // namespace fw::app
