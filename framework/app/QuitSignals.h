#pragma once

namespace fw::app {

// Ctrl-C (SIGINT) and SIGTERM as a request to quit, like closing the window. The handlers only
// raise a flag; the runner quits at its next safe point: before the window, before setup,
// before each frame and while it waits. SDL is told to install no handlers of its own: it would
// do so only once its video starts, and until then either signal would kill the process. Call
// first thing in main. Not covered: a signal before that call still ends the process.
void catchQuitSignals();

// True once either signal has arrived since catchQuitSignals.
bool quitSignalled();

}  // namespace fw::app
