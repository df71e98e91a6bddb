// Every test runs with a cache folder of its own ($XDG_CACHE_HOME, made fresh for it and
// removed after it), so no test writes into the user's ~/.cache nor finds what another test
// left there: the game keeps its built navigation meshes in that folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace {

class CacheFolderPerTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    const char* was = std::getenv("XDG_CACHE_HOME");
    saved_ = was ? std::optional<std::string>(was) : std::nullopt;
    std::string pattern = (std::filesystem::temp_directory_path() / "rl-test-cache-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;  // the test keeps the caller's folder
    folder_ = pattern;
    setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    if (saved_)
      setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    folder_.clear();
  }

  std::optional<std::string> saved_;
  std::string folder_;
};

struct Install {
  Install() { testing::UnitTest::GetInstance()->listeners().Append(new CacheFolderPerTest); }
} install;

}  // namespace
