#pragma once

namespace fw::app {

// With no display to reach, SDL falls back to a video driver that shows nothing ("offscreen",
// "dummy"): a run there would render and play to nobody. Throws std::runtime_error starting
// with "no display" when the current driver is such a one and SDL_VIDEODRIVER did not name it.
// Call after the video subsystem has started.
void requireVisibleVideoDriver();

}  // namespace fw::app
