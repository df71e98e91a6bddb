#pragma once
// A game window walked through its screens by name, for the tests that look at them: wait
// for an element, click it, step frames, and save frames into the evidence folder
// (RL_EVIDENCE_DIR when it is set, else the build folder). The save lives in a fresh
// folder of its own.
#include "RuntimeFixture.h"
#include "WindowTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace rl::test {

template <class TestBase>
class WindowScreensFixture : public TestBase {
 protected:
  void SetUp() override {
    const char* evidence = std::getenv("RL_EVIDENCE_DIR");
    out_ = evidence ? std::filesystem::path(evidence) : std::filesystem::path(RL_BINARY_DIR);
    std::filesystem::create_directories(out_);
  }

  Runtime& rt() { return session_->runtime(); }
  bool showing(const char* name) { return rt().find(name) != nullptr; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session_->stepFrame();
  }
  // Steps until `condition` holds, at most `limit` frames; false when it never did.
  bool until(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      if (!session_->stepFrame()) return false;
    }
    return condition();
  }
  // Waits up to `limit` frames for the button to show, clicks it and lets it answer.
  void click(const char* name, int limit = 120) {
    ASSERT_TRUE(until([&] { return showing(name); }, limit)) << name << " never showed";
    ASSERT_TRUE(clickButton(*session_, name));
    frames(2);
  }

  TempDir dir_;
  std::filesystem::path out_;
  std::unique_ptr<app::WindowedSession> session_;
};

}  // namespace rl::test
