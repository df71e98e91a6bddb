/*
 * Seeds the random source and installs an in-memory store before building each test's runtime, and
 * makes scratch directories for tests that need files.
 */
#include "RuntimeFixture.h"

#include "platform/core/Random.h"

#include <atomic>
#include <unistd.h>

namespace rl::test {

RuntimeFixture::RuntimeFixture() {
  Random::seed(12345);
  PreferenceStore::setCurrent(PreferenceStore::inMemory());
  runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>());
}

RuntimeFixture::~RuntimeFixture() { runtime_.reset(); }

void RuntimeFixture::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) runtime_->stepFrame(dt);
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id keeps concurrent test programs apart; the counter separates directories within
  // one.
  path_ = std::filesystem::temp_directory_path() /
          ("ridgeline-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids recur, so a killed run may have left files under this name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal doesn't throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace rl::test
