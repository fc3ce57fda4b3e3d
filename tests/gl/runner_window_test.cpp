#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/AppBasic.h"
#include "app/Clock.h"
#include "app/Runner.h"

// Last: Xlib defines macros (None, Bool) that would clash with the test framework.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// Counts the hooks the runner calls; runs the given callbacks from them.
class ProbeApp : public fw::app::AppBasic {
 public:
  void update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void draw() override {
    ++draws;
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void shutdown() override {
    if (onShutdown) onShutdown();
  }

  int updates = 0;
  int draws = 0;
  std::function<void()> onUpdate;
  std::function<void()> onShutdown;
};

// Another client of the same X server, as a window manager or a desktop would be.
class OtherClient {
 public:
  OtherClient() : mDisplay(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (mDisplay) XCloseDisplay(mDisplay);
  }
  bool connected() const { return mDisplay != nullptr; }
  void unmap(Window window) {
    XUnmapWindow(mDisplay, window);
    XSync(mDisplay, False);
  }
  void map(Window window) {
    XMapWindow(mDisplay, window);
    XSync(mDisplay, False);
  }
  bool isMapped(Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(mDisplay, window, &attributes) &&
           attributes.map_state != IsUnmapped;
  }

 private:
  Display* mDisplay;
};

Window x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : 0;
}

class RunnerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto app = std::make_unique<ProbeApp>();
    probe = app.get();
    fw::app::RunnerOptions options;
    options.clock = clock;
    options.windowedSize = fw::Vec2i(96, 64);
    runner = std::make_unique<fw::app::Runner>(std::move(app), nullptr, "RunnerWindow", options);
    ASSERT_TRUE(client.connected());
  }

  void launch() {
    runner->launch();
    window = x11WindowOf(runner->getSdlWindow());
    ASSERT_NE(window, 0u);
  }

  // Delivers events until the window's flags show `flag` set (or clear); false if they never do.
  bool waitForFlag(Uint32 flag, bool set) {
    for (int i = 0; i < 2000; ++i) {
      runner->dispatchPendingEvents();
      if (((SDL_GetWindowFlags(runner->getSdlWindow()) & flag) != 0) == set) return true;
      SDL_Delay(5);
    }
    return false;
  }

  std::shared_ptr<fw::app::ManualClock> clock = std::make_shared<fw::app::ManualClock>();
  std::unique_ptr<fw::app::Runner> runner;
  ProbeApp* probe = nullptr;
  Window window = 0;
  OtherClient client;
};

TEST_F(RunnerWindow, WhileTheWindowIsUnmappedUpdatesGoOnAndDrawingWaits) {
  launch();
  ASSERT_TRUE(runner->pass());
  EXPECT_EQ(probe->updates, 1);
  EXPECT_EQ(probe->draws, 1);

  // What a window manager does to a window it minimises.
  client.unmap(window);
  ASSERT_TRUE(waitForFlag(SDL_WINDOW_HIDDEN, true));
  clock->set(0.5);
  EXPECT_TRUE(runner->pass());
  EXPECT_TRUE(runner->pass());
  EXPECT_EQ(probe->updates, 3);
  EXPECT_EQ(probe->draws, 1);
  EXPECT_DOUBLE_EQ(probe->getElapsedSeconds(), 0.5);

  client.map(window);
  ASSERT_TRUE(waitForFlag(SDL_WINDOW_HIDDEN, false));
  EXPECT_TRUE(runner->pass());
  EXPECT_EQ(probe->updates, 4);
  EXPECT_EQ(probe->draws, 2);
}

TEST_F(RunnerWindow, AHiddenWindowIsNotDrawn) {
  launch();
  SDL_HideWindow(runner->getSdlWindow());
  EXPECT_TRUE(runner->pass());
  EXPECT_EQ(probe->updates, 1);
  EXPECT_EQ(probe->draws, 0);
  SDL_ShowWindow(runner->getSdlWindow());
  EXPECT_TRUE(runner->pass());
  EXPECT_EQ(probe->draws, 1);
}

TEST_F(RunnerWindow, WhenTheRunEndsTheWindowLeavesTheScreenBeforeTheApplicationShutsDown) {
  bool mappedWhileRunning = false;
  probe->onUpdate = [&] {
    // Each frame is due at once: the runner never waits on this clock.
    clock->set(clock->seconds() + 1);
    window = x11WindowOf(runner->getSdlWindow());
    mappedWhileRunning = client.isMapped(window);
    if (probe->updates == 3) probe->quit();
  };
  bool mappedAtShutdown = true;
  probe->onShutdown = [&] { mappedAtShutdown = client.isMapped(window); };
  runner->run();
  EXPECT_EQ(probe->updates, 3);
  EXPECT_TRUE(mappedWhileRunning);
  runner.reset();
  EXPECT_FALSE(mappedAtShutdown);
}

}  // namespace
