// The harness itself: mouse input it did not send, such as the enter events that other tests'
// windows cause on a shared X server, never reaches the application.
#include <SDL.h>
#include <gtest/gtest.h>

#include "AppHarness.h"

namespace {

TEST(AppHarness, OnlyItsOwnMouseInputReachesTheApplication) {
  AppHarness harness(160, 120);
  harness.launch();
  SDL_Event stray{};
  stray.type = SDL_MOUSEMOTION;
  stray.motion.x = 80;
  stray.motion.y = 60;
  stray.motion.windowID = SDL_GetWindowID(harness.sdlWindow());
  SDL_PushEvent(&stray);
  harness.dispatchPendingEvents();
  EXPECT_EQ(harness.app().mMouseX, 0);
  EXPECT_EQ(harness.app().mMouseY, 0);
  harness.sendMouseMotion(37, 58);
  EXPECT_EQ(harness.app().mMouseX, 37);
  EXPECT_EQ(harness.app().mMouseY, 58);
}

}  // namespace
