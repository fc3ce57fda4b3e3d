#include "app/QuitSignals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

namespace fw::app {

namespace {

// A handler may only touch a lock-free atomic.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> gSignalled{false};

void raiseQuitFlag(int) {
  gSignalled.store(true);
}

}  // namespace

void catchQuitSignals() {
  // SDL would replace nothing but a default handler; the hint keeps it off both signals anyway.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = raiseQuitFlag;
  sigemptyset(&action.sa_mask);
  // Calls that the signal interrupts go on; the flag is looked at between them.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled() {
  return gSignalled.load();
}

}  // namespace fw::app
