/*
 * Guards a save folder with flock on a small file inside it, so the lock, not the file's
 * existence, says whether the folder is taken. acquire returns a lock owning the descriptor, a
 * lock on -1 that guards nothing when the file can't be opened or locked, or null when the lock is
 * already held. claimForProcess keeps one result in a static for the whole process.
 */
#include "platform/prefs/SaveFolderLock.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rl {

std::unique_ptr<SaveFolderLock> SaveFolderLock::acquire(const std::filesystem::path& dir, std::string& whyNot) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / kFileName;
  // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep the
  // lock after this process ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    log::warn("save folder {}: no lock file ({}); not guarding against a second copy of the game",
              dir.string(), std::strerror(errno));
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since pread and close may overwrite errno.
    int why = errno;
    char buf[32] = {};
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    ::close(fd);
    if (why != EWOULDBLOCK) {
      log::warn("save folder {}: cannot lock {} ({}); not guarding against a second copy of the game",
                dir.string(), file.string(), std::strerror(why));
      return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(-1));
    }
    std::string holder(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    whyNot = "another copy of Ridgeline" + (holder.empty() ? std::string() : " (process " + holder + ")") +
             " is using the save in " + dir.string() + "; close it first";
    return nullptr;
  }
  std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied before writing: 42 written over 12345 would leave 45 on a second line.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
    log::debug("save folder {}: could not note the process id in the lock file", dir.string());
  return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

bool SaveFolderLock::claimForProcess(const std::filesystem::path& dir, std::string& whyNot) {
  static std::unique_ptr<SaveFolderLock> held;
  std::error_code ec;
  std::filesystem::path key = std::filesystem::weakly_canonical(dir, ec);
  if (ec) key = std::filesystem::absolute(dir, ec);
  if (held && held->dir_ == key) return true;
  // Let go before the new folder is tried, so a failed claim leaves no lock held.
  held.reset();
  held = acquire(dir, whyNot);
  if (held) held->dir_ = key;
  return held != nullptr;
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace rl
