#pragma once
// The one place that talks to spdlog. Everything logs through rl::log.
#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace rl::log {

template <class... Args>
void debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::debug(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
  spdlog::error(fmt, std::forward<Args>(args)...);
}

// Sets up the default logger: stderr, with a level from RIDGELINE_LOG (trace..off).
void init();
void setLevel(const std::string& level);

// Collects warnings and errors while alive, so a test can see what was reported.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& errors() const;
  const std::vector<std::string>& warnings() const;
  bool contains(const std::string& fragment) const;
  void clear();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace rl::log
