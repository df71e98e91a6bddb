#pragma once
// Work handed to the main thread by worker threads (web requests, services); drained by
// the runtime once a frame. The only lock in the game lives here.
#include <functional>
#include <mutex>
#include <vector>

namespace rl {

class MainThreadQueue {
 public:
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  void drain() {
    std::vector<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
    }
    for (auto& t : tasks) t();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace rl
