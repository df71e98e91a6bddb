#pragma once
// The headless game every test stands on: a runtime with an exact clock, a fresh
// in-memory save store and a seeded random source.
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace rl::test {

class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture();
  ~RuntimeFixture() override;

  Runtime& rt() { return *runtime_; }
  PreferenceStore& store() { return prefs(); }

  // Frames of exactly 1/60 s.
  void frames(int count, double dt = 1.0 / 60.0);
  void seconds(double s, double dt = 1.0 / 60.0) { runtime_->runFor(s, dt); }

  std::unique_ptr<Runtime> runtime_;
};

// A directory that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rl::test
