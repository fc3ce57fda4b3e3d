/*
 * Checks the application shell through a 160 by 120 harness window: mouse motion and drags, input
 * that must change nothing, Escape or a window-manager close ending the run with no further frame,
 * frame buffers and camera taking the window size, and a bare application's starting values.
 * Before each fixture test the harness launches and draws one frame at 0.1.
 */
#include <gtest/gtest.h>

#include "AppHarness.h"

// Last: Xlib defines macros (None, Bool) that would clash with the test framework.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

using namespace fw;

namespace {

class AppShell : public ::testing::Test {
 protected:
  // A failed ASSERT here ends the test before its body runs, so every fixture test starts from a
  // launched application that has drawn a frame.
  void SetUp() override {
    harness.launch();
    ASSERT_TRUE(harness.frameAt(0.1));
  }
  AppHarness harness{160, 120};
};

TEST_F(AppShell, MousePositionStaysZeroUntilTheMouseMoves) {
  EXPECT_EQ(harness.app().mMouseX, 0);
  EXPECT_EQ(harness.app().mMouseY, 0);
  harness.sendMouseMotion(37, 58);
  EXPECT_EQ(harness.app().mMouseX, 37);
  EXPECT_EQ(harness.app().mMouseY, 58);
}

TEST_F(AppShell, MovementWithAButtonHeldIsADragAndLeavesThePositionAlone) {
  harness.sendMouseMotion(10, 20);
  // SDL_BUTTON_LMASK in the button state makes this motion a drag, so the position stays at (10,
  // 20).
  harness.sendMouseMotion(90, 80, SDL_BUTTON_LMASK);
  EXPECT_EQ(harness.app().mMouseX, 10);
  EXPECT_EQ(harness.app().mMouseY, 20);
  harness.sendMouseMotion(91, 81);
  EXPECT_EQ(harness.app().mMouseX, 91);
  EXPECT_EQ(harness.app().mMouseY, 81);
}

TEST_F(AppShell, OtherInputChangesNothing) {
  harness.sendKey(SDLK_a);
  // Escape sent with false does not quit, unlike the plain sendKey(SDLK_ESCAPE) in the next test.
  harness.sendKey(SDLK_ESCAPE, false);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 3;
  wheel.wheel.preciseY = 3;
  harness.send(wheel);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 5;
  click.button.y = 6;
  harness.send(click);
  EXPECT_FALSE(harness.app().isQuitRequested());
  EXPECT_TRUE(harness.app().mVoice->isPlaying());
  EXPECT_TRUE(harness.frameAt(0.2));
}

TEST_F(AppShell, EscapeStopsTheMusicAndNoFurtherFrameIsDrawn) {
  // The count is taken before Escape, so the later check shows that no frame was drawn after it.
  const int drawn = harness.framesDrawn();
  harness.sendKey(SDLK_ESCAPE);
  EXPECT_TRUE(harness.app().isQuitRequested());
  EXPECT_FALSE(harness.app().mVoice->isPlaying());
  EXPECT_FALSE(harness.frameAt(0.3));
  EXPECT_EQ(harness.framesDrawn(), drawn);
}

// What a window manager sends when the user closes the window.
void requestClose(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // A failed ASSERT_TRUE in a void helper returns only from the helper; the calling test then
  // waits and fails on isQuitRequested.
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  Display* display = info.info.x11.display;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = info.info.x11.window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, info.info.x11.window, False, NoEventMask, &event);
  XFlush(display);
}

TEST_F(AppShell, ClosingTheWindowHidesItAndEndsTheRun) {
  SDL_Window* window = harness.sdlWindow();
  requestClose(window);
  // The message travels through the X server, so pending events are dispatched every 5 ms for up
  // to about a second, until the quit shows.
  for (int i = 0; i < 200 && !harness.app().isQuitRequested(); ++i) {
    SDL_Delay(5);
    harness.dispatchPendingEvents();
  }
  EXPECT_TRUE(harness.app().isQuitRequested());
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
  EXPECT_FALSE(harness.frameAt(0.3));
}

TEST_F(AppShell, FrameBuffersAndCameraTakeTheWindowSize) {
  QuillmereApp& app = harness.app();
  for (const gl::Fbo* fbo : {&app.mSceneFbo, &app.mAuxFbo1, &app.mAuxFbo2}) {
    EXPECT_EQ(fbo->getWidth(), 160);
    EXPECT_EQ(fbo->getHeight(), 120);
  }
  EXPECT_FLOAT_EQ(app.mCamHolder.getCamera().getAspectRatio(), 160.0f / 120.0f);
}

TEST(AppShellWithoutWindow, AnEmptyWindowAreaKeepsCameraAndFrameBuffers) {
  QuillmereApp app;
  CameraPersp camera;
  camera.setPerspective(45, 2.0f, 0.1f, 10000);
  app.mCamHolder.setCamera(camera);
  // Without a window the area is empty: resize keeps the camera's aspect ratio of 2 and creates no
  // scene frame buffer.
  app.resize();
  EXPECT_FLOAT_EQ(app.mCamHolder.getCamera().getAspectRatio(), 2.0f);
  EXPECT_FALSE(app.mSceneFbo);
}

TEST(AppShellWithoutWindow, StartsFromTheDeclaredValues) {
  QuillmereApp app;
  EXPECT_EQ(app.mSkySize, 4096);
  EXPECT_EQ(app.mSkyRect, Rectf(4096, 4096, 0, 0));
  EXPECT_EQ(app.mBlockSize, 200.0f);
  EXPECT_EQ(app.mSceneTime, 0.0f);
  EXPECT_EQ(app.mDigitMap, nullptr);
  app::AppBasic::Settings settings;
  app.prepareSettings(&settings);
  EXPECT_TRUE(settings.isFullScreen());
  EXPECT_EQ(settings.getFrameRate(), 30.0f);
  EXPECT_EQ(settings.getWindowSize(), Vec2i(800, 600));
}

}  // namespace
