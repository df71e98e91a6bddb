#include "WindowedRun.h"

#include "App.h"
#include "Autoplay.h"
#include "platform/core/Runtime.h"

#include <ostream>

namespace rl::app {

int runWindowed(const WindowedOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  WindowedSession::Failure failure = WindowedSession::Failure::None;
  auto session = WindowedSession::open(options, error, &failure);
  if (!session) {
    switch (failure) {
      case WindowedSession::Failure::UnknownScene:
        err << error << '\n';
        return kUsage;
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
      options.autoplay > 0 ? &AutoplayDirector::install(session->runtime(), options.autoplay, out) : nullptr;
  while (session->stepFrame()) {
    Runtime& runtime = session->runtime();
    if (director && director->done()) break;
    if (options.screenshot.empty() || runtime.time().frameCount() < options.screenshotFrame)
      continue;
    if (!session->saveScreenshot(options.screenshot)) return kFailed;
    out << "saved " << options.screenshot << " at frame " << runtime.time().frameCount() << '\n';
    break;
  }
  return kOk;
}

}  // namespace rl::app
