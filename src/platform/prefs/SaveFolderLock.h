#pragma once
// One game at a time on a save folder: two copies writing one save would each keep
// their own idea of it and undo the other's progress. The lock is an exclusive lock on
// a file in the folder, held while the process lives (the system drops it when the
// process ends, however it ends), with the holder's process id in it for the message.
#include <filesystem>
#include <memory>
#include <string>

namespace rl {

class SaveFolderLock {
 public:
  // The lock on `dir`, or null with `whyNot` saying who holds it. A folder where no lock
  // file can be made (read-only) gives a lock that holds nothing: nothing can be
  // written there by anyone, so there is nothing to keep apart.
  static std::unique_ptr<SaveFolderLock> acquire(const std::filesystem::path& dir, std::string& whyNot);
  // The lock this process keeps on the save folder it plays from: taken once per folder
  // (asking again for the same folder is a no-op), the previous folder's let go. False
  // with `whyNot` when another process has the folder.
  static bool claimForProcess(const std::filesystem::path& dir, std::string& whyNot);
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  static constexpr const char* kFileName = "ridgeline.lock";

 private:
  explicit SaveFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
  std::filesystem::path dir_;
};

}  // namespace rl
