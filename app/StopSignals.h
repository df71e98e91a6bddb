#pragma once
// SIGTERM and SIGINT for a run without a window: while one of these lives, the signals
// only raise a flag the run's loop looks at each frame, so the run ends as it would at its
// last frame (its summary printed, the save closed) instead of being cut off, or being
// ignored by a library that turned them into window events nobody reads.
#include <csignal>

namespace rl::app {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the run to stop, or 0.
  static int received();

 private:
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};

}  // namespace rl::app
