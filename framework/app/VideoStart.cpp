#include "app/VideoStart.h"

#include <SDL.h>

#include <string>

namespace fw::app {

namespace {

bool absolutePath(const char* path) {
  return path && path[0] == '/';
}

// SDL's drivers in its order of trying, but Wayland.
std::string driversButWayland() {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}

}  // namespace

bool waylandCompositorNameable() {
  return SDL_getenv("WAYLAND_SOCKET") || absolutePath(SDL_getenv("WAYLAND_DISPLAY")) ||
         absolutePath(SDL_getenv("XDG_RUNTIME_DIR"));
}

int startVideoSubsystem() {
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((chosen && *chosen) || waylandCompositorNameable()) return SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, driversButWayland().c_str());
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  // The list is not the user's choice: the check for a driver that shows nothing must not
  // take it for one.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return result;
}

}  // namespace fw::app
