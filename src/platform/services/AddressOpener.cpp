/*
 * Checks an address and hands it to the desktop's opener as a separate process. openAddress puts
 * the address through addressProblem first, then spawns the opener and leaves a detached thread to
 * wait for it, so the caller has its answer once the process is started.
 */
#include "platform/services/AddressOpener.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace rl {

namespace {
constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxAddress = 2048;
constexpr const char* kOpener = "xdg-open";
}  // namespace

std::string addressProblem(std::string_view address) {
  if (address.empty()) return "no address";
  if (address.size() > kMaxAddress) return "the address is too long";
  if (address.substr(0, kScheme.size()) != kScheme) return "only https:// addresses are opened";
  if (address.size() == kScheme.size()) return "the address names no host";
  // Other letters have to arrive percent-encoded: a raw accented letter is refused, while its
  // %C3%A9 form passes.
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    // No spaces, no control characters, nothing outside printable ASCII.
    if (u <= 0x20 || u >= 0x7F) return "the address holds a character an address can't have";
  }
  return {};
}

bool openAddress(const std::string& address) {
  if (std::string problem = addressProblem(address); !problem.empty()) {
    log::warn("not opening '{}': {}", address.substr(0, 200), problem);
    return false;
  }
  char* argv[] = {const_cast<char*>(kOpener), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number instead of setting errno, hence strerror(error) below.
  const int error = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
  if (error != 0) {
    log::error("could not start {} for '{}': {}", kOpener, address, std::strerror(error));
    return false;
  }
  log::info("opening {} with {}", address, kOpener);
  // The opener is reaped when it ends, without holding the game up.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait; without the retry the ended opener would stay a zombie.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace rl
