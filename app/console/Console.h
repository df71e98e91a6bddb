#pragma once
// The developer console: lines typed into the drop-down or read from a script (--exec)
// run one after another, at most until a wait; the game goes on between them. Every
// command answers in a line or two, kept in the history (and sent to the log); a bad
// command gets a one-line error and the next line runs. Nothing a line says reaches a
// shell: the commands are the game's own (see ConsoleCommands.h).
#include "platform/core/Component.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace rl::app {

class Console : public Component {
 public:
  // A console on its own object that outlives scene loads (one per runtime: a second
  // install returns the first).
  static Console& install(Runtime& runtime);
  static Console* find(Runtime& runtime);

  // Whether give and god are there (a development build).
  bool developmentBuild = false;
  // Where the history also goes, line by line (a headless run's standard output); may be null.
  std::ostream* echo = nullptr;

  // Queues one line, or every line of a script; a script that cannot be read says why.
  void submit(const std::string& line);
  bool submitScript(const std::filesystem::path& path, std::string& error);

  const std::vector<std::string>& history() const { return history_; }
  // True once "quit" ran: the run ends after this frame.
  bool quitRequested() const { return quit_; }
  // Lines still queued, or a wait still running.
  bool busy() const { return !queue_.empty() || waiting(); }

  void Update() override;

  // --- for the commands ---
  void say(const std::string& line);
  void fail(const std::string& line) { say("error: " + line); }
  void waitSeconds(double seconds);
  void waitFrames(long long frames);
  // Waits until a finger could press the button `name`, for at most `seconds`.
  void waitForButton(const std::string& name, double seconds);
  void requestQuit();
  void setGod(bool on) { god_ = on; }
  bool god() const { return god_; }
  // Adds to the look axes for this frame (two looks in one frame add up, as two motions of
  // the mouse do); they are back at rest on the next.
  void lookBy(float x, float y);
  // Wall-clock frames a second over the last frames.
  double framesPerSecond() const;

 private:
  bool waiting() const;
  // False once a button wait is over: shown, or given up on with an error.
  bool waitingForButton();
  void runLine(const std::string& line);

  std::deque<std::string> queue_;
  std::vector<std::string> history_;
  double waitUntil_ = -1.0;     // unscaled game time
  long long waitUntilFrame_ = -1;
  std::string waitButton_;
  double waitButtonSince_ = 0.0;
  bool quit_ = false;
  bool god_ = false;
  long long lookSetAt_ = -1;
  float lookX_ = 0.0f, lookY_ = 0.0f;
  std::deque<std::chrono::steady_clock::time_point> frameTimes_;
};

}  // namespace rl::app
