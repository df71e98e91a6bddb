#include "WindowedRun.h"

#include "App.h"
#include "Autoplay.h"
#include "StopSignals.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

#include <ostream>

namespace rl::app {

int runWindowed(const WindowedOptions& options, std::ostream& out, std::ostream& err) {
  // Before the window starts SDL: SIGTERM and SIGINT end the run as closing the window does.
  StopSignals stopSignals;
  std::string error;
  WindowedSession::Failure failure = WindowedSession::Failure::None;
  auto session = WindowedSession::open(options, error, &failure);
  if (!session) {
    switch (failure) {
      case WindowedSession::Failure::UnknownScene:
        err << error << '\n';
        return kUsage;
      case WindowedSession::Failure::BadScript:
        err << "ridgeline: --exec: " << error << '\n';
        return kFailed;
      case WindowedSession::Failure::NoWindow:
        err << "ridgeline: " << error
            << "\n(is there a display? run with --headless to play without one)\n";
        return kFailed;
      default:
        err << "ridgeline: " << error << '\n';
        return kFailed;
    }
  }

  // The attract mode: the robot plays, in the window, and the window closes after.
  AutoplayDirector* director =
      options.autoplay > 0 ? &AutoplayDirector::install(session->runtime(), options.autoplay, out, options.autoplayMode) : nullptr;
  while (!StopSignals::received() && session->stepFrame()) {
    Runtime& runtime = session->runtime();
    if (director && director->done()) break;
    if (options.frames > 0 && runtime.time().frameCount() >= options.frames && options.screenshot.empty()) break;
    if (options.screenshot.empty() || runtime.time().frameCount() < options.screenshotFrame)
      continue;
    if (!session->saveScreenshot(options.screenshot)) return kFailed;
    out << "saved " << options.screenshot << " at frame " << runtime.time().frameCount() << '\n';
    break;
  }
  // Every write is on disk as it happens; one that could not land yet gets its last try.
  PreferenceStore::current().retryPending();
  if (int signal = StopSignals::received()) {
    err << "ridgeline: stopped by signal " << signal << '\n';
    return 128 + signal;
  }
  return kOk;
}

}  // namespace rl::app
