#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/Events.h"
#include "app/Renderer.h"
#include "geometry/Area.h"
#include "geometry/Vector.h"
#include "resources/Resources.h"

namespace fw::app {

class Runner;

// Base of an application: the framework calls these hooks on the main thread.
class AppBasic {
 public:
  class Settings {
   public:
    void setWindowSize(int width, int height) { mWindowSize = Vec2i(width, height); }
    void setFrameRate(float framesPerSecond) { mFrameRate = framesPerSecond; }
    // Full screen always covers the desktop at its current mode; other displays stay as they are.
    void setFullScreen(bool fullScreen) { mFullScreen = fullScreen; }
    void setTitle(const std::string& title) { mTitle = title; }

    Vec2i getWindowSize() const { return mWindowSize; }
    float getFrameRate() const { return mFrameRate; }
    bool isFullScreen() const { return mFullScreen; }
    const std::string& getTitle() const { return mTitle; }

   private:
    Vec2i mWindowSize{640, 480};
    float mFrameRate = 60;
    bool mFullScreen = false;
    std::string mTitle;
  };

  AppBasic() = default;
  AppBasic(const AppBasic&) = delete;
  AppBasic& operator=(const AppBasic&) = delete;
  virtual ~AppBasic() = default;

  virtual void prepareSettings(Settings*) {}
  virtual void setup() {}
  virtual void update() {}
  virtual void draw() {}
  virtual void resize() {}
  virtual void shutdown() {}
  virtual void keyDown(KeyEvent) {}
  virtual void keyUp(KeyEvent) {}
  virtual void mouseDown(MouseEvent) {}
  virtual void mouseUp(MouseEvent) {}
  virtual void mouseMove(MouseEvent) {}
  virtual void mouseDrag(MouseEvent) {}
  virtual void mouseWheel(MouseEvent) {}

  // Only raises the flag: the frame loop looks at it before each pass and while it waits.
  void quit() { mQuitRequested = true; }
  bool isQuitRequested() const { return mQuitRequested; }

  double getElapsedSeconds() const;
  int getWindowWidth() const;
  int getWindowHeight() const;
  Vec2i getWindowSize() const;
  Area getWindowBounds() const;
  float getWindowAspectRatio() const;

  static DataSourceRef loadResource(const std::string& path, int number, const std::string& type) {
    return fw::loadResource(path, number, type);
  }

  // The application a runner currently drives, or null.
  static AppBasic* get() { return sCurrent; }

  // Runs the whole lifecycle of `app` and returns when it has been destroyed.
  static int executeLauncher(std::unique_ptr<AppBasic> app, RendererRef renderer,
                             const char* title);

 private:
  friend class Runner;
  Runner* mRunner = nullptr;
  bool mQuitRequested = false;
  static inline AppBasic* sCurrent = nullptr;
};

// The current application's window size in pixels, for code outside the application class;
// 0 when no application runs.
int getWindowWidth();
int getWindowHeight();

// The application console: standard error here.
std::ostream& console();

}  // namespace fw::app
