#pragma once
// Wall-clock frame times gathered over a run, and the figures a timedemo prints of them.
#include <chrono>
#include <vector>

namespace rl::app {

class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  void clear() { ms_.clear(); }
  void add(double milliseconds) { ms_.push_back(milliseconds); }
  // Adds the time since the last mark (nothing on the first), and marks now.
  void markFrame();
  void forgetMark() { marked_ = false; }

  std::size_t count() const { return ms_.size(); }
  double totalMs() const;
  // The frame time that `fraction` (0.5, 0.99) of the frames stay at or under; 0 with none.
  double percentileMs(double fraction) const;

  static double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

 private:
  std::vector<double> ms_;
  Clock::time_point last_{};
  bool marked_ = false;
};

}  // namespace rl::app
