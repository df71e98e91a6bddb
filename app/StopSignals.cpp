#include "StopSignals.h"

#include <SDL.h>

#include <atomic>

namespace rl::app {

namespace {

std::atomic<int> g_received{0};

extern "C" void onStopSignal(int signal) { g_received.store(signal); }

}  // namespace

StopSignals::StopSignals() {
  g_received.store(0);
  // SDL would put its own handler in when a subsystem starts; ours stays.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &oldTerm_);
  sigaction(SIGINT, &action, &oldInt_);
}

StopSignals::~StopSignals() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
}

int StopSignals::received() { return g_received.load(); }

}  // namespace rl::app
