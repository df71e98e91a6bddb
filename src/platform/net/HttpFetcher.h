#pragma once
// Web requests off the main thread. One worker thread runs the transfers with libcurl, one
// at a time; each finished request's callback is posted to the main thread's queue, so
// game code only ever sees results between frames. Every request has a connect and a
// total deadline and a size cap counted as the bytes arrive; addresses go through
// `isFetchableUrl` first.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rl {
class MainThreadQueue;
}

namespace rl::net {

struct FetchLimits {
  long connectTimeoutMs = 4000;
  long totalTimeoutMs = 15000;
  std::size_t maxBytes = 4u << 20;
};

enum class FetchStatus {
  Ok,              // a 2xx answer, body complete
  Refused,         // the address is not one we fetch
  HttpError,       // the server answered with a status outside 2xx
  TooLarge,        // the body passed the size cap
  TimedOut,        // the connect or the total deadline passed
  TransportError,  // DNS, connection, TLS ...
  Cancelled,       // the fetcher was shut down first
};

const char* toString(FetchStatus status);

struct FetchResult {
  FetchStatus status = FetchStatus::TransportError;
  long httpCode = 0;
  std::string body;
  std::string contentType;
  std::string message;  // plain words for the log when not Ok
  bool ok() const { return status == FetchStatus::Ok; }
};

using FetchDone = std::function<void(FetchResult)>;

class HttpFetcher {
 public:
  // Callbacks are posted to `mainThread`; it must outlive the fetcher.
  explicit HttpFetcher(MainThreadQueue& mainThread);
  ~HttpFetcher();  // aborts what is running, drops what waits; their callbacks never run
  HttpFetcher(const HttpFetcher&) = delete;
  HttpFetcher& operator=(const HttpFetcher&) = delete;

  void get(std::string url, FetchLimits limits, FetchDone done);
  void post(std::string url, std::string body, std::string contentType, FetchLimits limits,
            FetchDone done);

  // Requests queued or running.
  std::size_t pending() const;

 private:
  struct Request {
    std::string url;
    bool isPost = false;
    std::string body;
    std::string contentType;
    FetchLimits limits;
    FetchDone done;
  };
  void enqueue(Request request);
  void workerLoop();
  FetchResult perform(const Request& request);

  MainThreadQueue& mainThread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> queue_;
  std::size_t running_ = 0;
  std::atomic<bool> stopping_{false};
  // Shared with the posted callbacks: once the fetcher is gone they do nothing.
  std::shared_ptr<bool> alive_;
  std::thread worker_;
};

}  // namespace rl::net
