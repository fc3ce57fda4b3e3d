/*
 * Checks whether SDL's current video driver is one that shows nothing, and throws unless the
 * user's hint named that driver.
 */
#include "app/VideoDriverCheck.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace fw::app {

namespace {

constexpr std::string_view kInvisibleDrivers[] = {"offscreen", "dummy"};

// Lengths are compared first, so "dumm" never matches "dummy"; case is ignored.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The hint also reads the environment variable; it may list several drivers.
bool namedByUser(std::string_view driver) {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string_view names = hint ? hint : "";
  // Tests each comma-separated entry in turn: for "x11,dummy", "x11" fails, its comma is dropped,
  // then "dummy" matches.
  while (!names.empty()) {
    const size_t comma = names.find(',');
    if (sameName(names.substr(0, comma), driver)) return true;
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

void requireVisibleVideoDriver() {
  const char* current = SDL_GetCurrentVideoDriver();
  // With no current driver, the empty name matches no invisible one, so nothing is thrown.
  const std::string_view driver = current ? current : "";
  bool invisible = false;
  for (std::string_view name : kInvisibleDrivers) invisible = invisible || sameName(driver, name);
  if (!invisible || namedByUser(driver)) return;
  throw std::runtime_error("no display (SDL's \"" + std::string(driver) +
                           "\" video driver would show nothing; set DISPLAY, or SDL_VIDEODRIVER=" +
                           std::string(driver) + " to run unseen)");
}

}  // namespace fw::app
