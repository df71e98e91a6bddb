/*
 * Queues console lines and runs them from the per-frame update, so a script can spread over many
 * frames. Submitting only adds to the queue; each update refreshes the frame-rate samples, ends
 * last frame's look input, checks the waits and then runs lines until one starts a wait, quit is
 * requested or the frame's share is used up. Commands act back on the same object, setting the
 * waits, look axes and quit flag that the next update reads.
 */
#include "console/Console.h"

#include "console/ConsoleCommands.h"
#include "console/ConsoleLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/ui/TapByName.h"

#include <fmt/format.h>

#include <SDL.h>

#include <ostream>

namespace rl::app {

namespace {
// Lines run in one frame at most, so a script of thousands of lines without a wait
// still lets the window draw.
constexpr int kLinesPerFrame = 64;
constexpr std::size_t kHistoryLines = 2000;
constexpr const char* kObjectName = "Console";
}  // namespace

Console* Console::find(Runtime& runtime) { return runtime.findObjectOfType<Console>(); }

// Safe to call again, as an existing console is returned. The object is kept across scene loads,
// and its queue and waits with it.
Console& Console::install(Runtime& runtime) {
  if (Console* existing = find(runtime)) return *existing;
  GameObject& o = runtime.createObject(kObjectName);
  runtime.dontDestroyOnLoad(o);
  return o.addComponent<Console>();
}

void Console::submit(const std::string& line) { queue_.push_back(line); }

// Lines join the queue only after the whole script has been read, so a failed read queues nothing.
bool Console::submitScript(const std::filesystem::path& path, std::string& error) {
  std::vector<std::string> lines;
  if (!readConsoleScript(path.string(), lines, error)) return false;
  for (std::string& l : lines) queue_.push_back(std::move(l));
  return true;
}

void Console::say(const std::string& line) {
  if (line.starts_with("error: "))
    log::warn("console: {}", line);
  else
    log::info("console: {}", line);
  if (echo) *echo << line << std::endl;
  history_.push_back(line);
  if (history_.size() > kHistoryLines) history_.erase(history_.begin(), history_.begin() + kHistoryLines / 2);
}

void Console::lookBy(float x, float y) {
  const long long frame = runtime().time().frameCount();
  // Moves within one frame add up, and a new frame starts from zero: calls of 3 and 4 in the same
  // frame set the axis to 7.
  if (lookSetAt_ != frame) lookX_ = lookY_ = 0.0f;
  lookSetAt_ = frame;
  lookX_ += x;
  lookY_ += y;
  InputSystem& input = runtime().system<InputSystem>();
  input.setVirtualAxis("Mouse X", lookX_);
  input.setVirtualAxis("Mouse Y", lookY_);
}

void Console::waitSeconds(double seconds) { waitUntil_ = runtime().time().unscaledTime() + seconds; }
void Console::waitFrames(long long frames) { waitUntilFrame_ = runtime().time().frameCount() + frames; }

void Console::waitForButton(const std::string& name, double seconds) {
  waitButton_ = name;
  waitButtonSince_ = runtime().time().unscaledTime();
  // For a button wait this is the deadline, not the time to resume; the button may end the wait
  // sooner.
  waitUntil_ = waitButtonSince_ + seconds;
}

// Not a plain query: it ends the wait when the button can be tapped or the deadline has passed,
// and reports a failure in the second case.
bool Console::waitingForButton() {
  if (waitButton_.empty()) return false;
  Runtime& rt = runtime();
  if (canTap(rt, waitButton_)) {
    waitButton_.clear();
    waitUntil_ = -1.0;
    return false;
  }
  if (rt.time().unscaledTime() < waitUntil_) return true;
  fail(fmt::format("waitfor: no button \"{}\" came in {:.1f} s", waitButton_, waitUntil_ - waitButtonSince_));
  waitButton_.clear();
  waitUntil_ = -1.0;
  return false;
}

void Console::requestQuit() {
  quit_ = true;
  // A window closes as when the player closes it; a run without one looks at quitRequested.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

bool Console::waiting() const {
  const Time& t = const_cast<Console*>(this)->runtime().time();
  // A negative value means that no such wait is set.
  return (waitUntil_ >= 0.0 && t.unscaledTime() < waitUntil_) || (waitUntilFrame_ >= 0 && t.frameCount() < waitUntilFrame_);
}

double Console::framesPerSecond() const {
  // N samples span N - 1 intervals, so a rate needs two. With 61 samples over 1.2 s the result is
  // 60 / 1.2 = 50.
  if (frameTimes_.size() < 2) return 0.0;
  const double seconds = std::chrono::duration<double>(frameTimes_.back() - frameTimes_.front()).count();
  return seconds > 0 ? static_cast<double>(frameTimes_.size() - 1) / seconds : 0.0;
}

void Console::runLine(const std::string& line) {
  std::string error;
  auto words = splitConsoleLine(line, error);
  if (!words) {
    say("> " + line);
    fail(error);
    return;
  }
  if (words->empty()) return;
  say("> " + line);
  runConsoleCommand(*this, *words);
}

void Console::Update() {
  Runtime& rt = runtime();
  // Real time, so the rate shows drawing speed even when game time moves in fixed steps.
  frameTimes_.push_back(std::chrono::steady_clock::now());
  while (frameTimes_.size() > 61) frameTimes_.pop_front();

  InputSystem* input = rt.findSystem<InputSystem>();
  // A look set in frame 10 is cleared in the update of frame 11, before new lines run, so the view
  // does not keep turning and a new look command is not wiped.
  if (lookSetAt_ >= 0 && rt.time().frameCount() > lookSetAt_ && input) {
    input->setVirtualAxis("Mouse X", 0.0f);
    input->setVirtualAxis("Mouse Y", 0.0f);
    lookSetAt_ = -1;
    lookX_ = lookY_ = 0.0f;
  }
  // Set again every frame, so a body that appears later is covered too.
  if (god_)
    if (PlayerBody* body = rt.findObjectOfType<PlayerBody>()) body->invulnerable = true;

  // The button check goes first because finding the button clears the deadline; otherwise
  // waiting() would still hold the queue until that time.
  if (waitingForButton() || waiting()) return;
  waitUntil_ = -1.0;
  waitUntilFrame_ = -1;
  // The waits are tested again after each line, so a wait command holds back the lines behind it
  // in the same frame.
  for (int n = 0; n < kLinesPerFrame && !queue_.empty() && !waiting() && waitButton_.empty() && !quit_; ++n) {
    std::string line = std::move(queue_.front());
    queue_.pop_front();
    runLine(line);
  }
}

}  // namespace rl::app
