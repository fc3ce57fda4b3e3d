/*
 * Answers an application's time and window queries by asking the runner that drives it, and gives
 * 0 or an empty size while no runner is attached. The free functions reach the current application
 * through the static pointer that the runner sets, and executeLauncher runs a runner's whole
 * lifecycle within its own scope.
 */
#include "app/AppBasic.h"

#include <iostream>

#include "app/Runner.h"

namespace fw::app {

double AppBasic::getElapsedSeconds() const {
  return mRunner ? mRunner->clock().seconds() : 0.0;
}

int AppBasic::getWindowWidth() const {
  return getWindowSize().x;
}

int AppBasic::getWindowHeight() const {
  return getWindowSize().y;
}

Vec2i AppBasic::getWindowSize() const {
  return mRunner ? mRunner->getWindowSize() : Vec2i(0, 0);
}

Area AppBasic::getWindowBounds() const {
  const Vec2i size = getWindowSize();
  return Area(0, 0, size.x, size.y);
}

float AppBasic::getWindowAspectRatio() const {
  return static_cast<float>(getWindowWidth()) / static_cast<float>(getWindowHeight());
}

int AppBasic::executeLauncher(std::unique_ptr<AppBasic> app, RendererRef renderer,
                              const char* title) {
  Runner runner(std::move(app), std::move(renderer), title);
  runner.run();
  return 0;
}

// Falls back to 0 when no application is current, so code outside the application can call this at
// any time.
int getWindowWidth() {
  return AppBasic::get() ? AppBasic::get()->getWindowWidth() : 0;
}

int getWindowHeight() {
  return AppBasic::get() ? AppBasic::get()->getWindowHeight() : 0;
}

std::ostream& console() {
  return std::cerr;
}

}  // namespace fw::app
