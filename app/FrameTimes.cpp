#include "FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rl::app {

void FrameTimes::markFrame() {
  const Clock::time_point now = Clock::now();
  if (marked_) add(std::chrono::duration<double, std::milli>(now - last_).count());
  last_ = now;
  marked_ = true;
}

double FrameTimes::totalMs() const { return std::accumulate(ms_.begin(), ms_.end(), 0.0); }

double FrameTimes::percentileMs(double fraction) const {
  if (ms_.empty()) return 0.0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  std::vector<double> sorted = ms_;
  // The nearest-rank percentile: the smallest time with at least that share at or under it.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  const std::size_t index = rank == 0 ? 0 : rank - 1;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index];
}

}  // namespace rl::app
