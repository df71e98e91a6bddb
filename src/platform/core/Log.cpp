/*
 * Sets up the default spdlog logger and lets a caller record what is reported by attaching an
 * extra sink to it. A Capture works on whichever logger is the default at that moment, so init(),
 * which replaces it, must run before a Capture is made.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <mutex>

namespace rl::log {

namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> errors, warnings;

 protected:
  // The base sink calls this with its mutex held. Critical messages count as errors, and messages
  // below the current log level never get here.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string text(msg.payload.data(), msg.payload.size());
    if (msg.level >= spdlog::level::err) errors.push_back(text);
    else if (msg.level == spdlog::level::warn) warnings.push_back(text);
  }
  void flush_() override {}
};

}  // namespace

void init() {
  // spdlog registers the logger by name and throws on a duplicate, so a second init() would fail
  // here.
  auto logger = spdlog::stderr_color_mt("ridgeline");
  logger->set_pattern("[%H:%M:%S.%e] %^%l%$: %v");
  spdlog::set_default_logger(logger);
  const char* level = std::getenv("RIDGELINE_LOG");
  setLevel(level ? level : "info");
}

void setLevel(const std::string& level) {
  // from_str maps an unknown name to off, so a misspelt level silences all output.
  spdlog::set_level(spdlog::level::from_str(level));
}

struct Capture::Impl {
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

Capture::Capture() : impl_(new Impl) {
  spdlog::default_logger()->sinks().push_back(impl_->sink);
}

Capture::~Capture() {
  auto& sinks = spdlog::default_logger()->sinks();
  std::erase(sinks, impl_->sink);
  delete impl_;
}

const std::vector<std::string>& Capture::errors() const { return impl_->sink->errors; }
const std::vector<std::string>& Capture::warnings() const { return impl_->sink->warnings; }

bool Capture::contains(const std::string& fragment) const {
  for (const auto* list : {&impl_->sink->errors, &impl_->sink->warnings})
    for (const auto& line : *list)
      if (line.find(fragment) != std::string::npos) return true;
  return false;
}

void Capture::clear() {
  impl_->sink->errors.clear();
  impl_->sink->warnings.clear();
}

}  // namespace rl::log
