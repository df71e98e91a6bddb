/*
 * Runs queued web requests on one worker thread and hands each result to the main thread. `get`
 * and `post` fill a `Request` and `enqueue` wakes `workerLoop`, which takes the oldest, runs
 * `perform` without the lock and posts the callback. The mutex guards the queue and the running
 * count, while the atomic `stopping_` is also read by libcurl's callback in mid-transfer. Shutdown
 * sets that flag, clears the queue and joins the worker.
 */
#include "platform/net/HttpFetcher.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/UrlPolicy.h"

namespace rl::net {
namespace {

// State that the two libcurl callbacks share with `perform`; it lives on that function's stack for
// the length of one transfer.
struct Transfer {
  std::string body;
  std::size_t cap = 0;
  bool overCap = false;
  const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never grows past the cap: with a cap of 100 and 90 bytes
  // held, a chunk of 10 fits, while one of 11 is dropped whole.
  if (t->body.size() + bytes > t->cap) {
    t->overCap = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  t->body.append(data, bytes);
  return bytes;
}

// libcurl calls this regularly even while no data arrives, so a stalled transfer also notices the
// shutdown.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->stopping->load() ? 1 : 0;  // non-zero aborts the transfer
}

// `curl_global_init` is process-wide, so several fetchers must share one call.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const char* toString(FetchStatus status) {
  switch (status) {
    case FetchStatus::Ok: return "ok";
    case FetchStatus::Refused: return "refused";
    case FetchStatus::HttpError: return "server error";
    case FetchStatus::TooLarge: return "too large";
    case FetchStatus::TimedOut: return "timed out";
    case FetchStatus::TransportError: return "connection failed";
    case FetchStatus::Cancelled: return "cancelled";
  }
  return "unknown";
}

HttpFetcher::HttpFetcher(MainThreadQueue& mainThread)
    : mainThread_(mainThread), alive_(std::make_shared<bool>(true)) {
  // Must come before the thread starts, since the worker uses libcurl.
  initialiseCurlOnce();
  worker_ = std::thread([this] { workerLoop(); });
}

// The flag is set under the mutex so the worker can't miss the wake-up between testing its
// condition and going to sleep. `join` waits for a running transfer to abort, after which no
// thread uses the members.
HttpFetcher::~HttpFetcher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  *alive_ = false;  // callbacks already posted see this on the main thread
  wake_.notify_all();
  worker_.join();
}

void HttpFetcher::get(std::string url, FetchLimits limits, FetchDone done) {
  Request r;
  r.url = std::move(url);
  r.limits = limits;
  r.done = std::move(done);
  enqueue(std::move(r));
}

void HttpFetcher::post(std::string url, std::string body, std::string contentType,
                       FetchLimits limits, FetchDone done) {
  Request r;
  r.url = std::move(url);
  r.isPost = true;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  r.limits = limits;
  r.done = std::move(done);
  enqueue(std::move(r));
}

std::size_t HttpFetcher::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + running_;
}

void HttpFetcher::enqueue(Request request) {
  {
    std::lock_guard lock(mutex_);
    // A request that comes after shutdown began is dropped and its callback never runs.
    if (stopping_) return;
    queue_.push_back(std::move(request));
  }
  wake_.notify_one();
}

void HttpFetcher::workerLoop() {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      request = std::move(queue_.front());
      queue_.pop_front();
      // Counted under the same lock that removes it from the queue, so `pending` never misses a
      // request between the two.
      ++running_;
    }
    // Runs unlocked, so callers can queue more or ask `pending` during a slow transfer.
    FetchResult result = perform(request);
    if (!result.ok()) {
      log::warn("web request {} {}: {}", request.url, toString(result.status), result.message);
    }
    // The posted callback holds its own reference to the flag, because it may run after the
    // fetcher is destroyed.
    auto alive = alive_;
    auto done = std::move(request.done);
    // The result is handed over before the request stops counting as pending, so a
    // caller that sees pending() == 0 after draining the queue has every callback.
    mainThread_.post([alive, done = std::move(done), result = std::move(result)]() mutable {
      if (*alive && done) done(std::move(result));
    });
    std::lock_guard lock(mutex_);
    --running_;
  }
}

FetchResult HttpFetcher::perform(const Request& request) {
  FetchResult result;
  std::string why;
  if (!isFetchableUrl(request.url, &why)) {
    result.status = FetchStatus::Refused;
    result.message = why;
    return result;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    // The status stays at its default, `TransportError`.
    result.message = "libcurl could not start a transfer";
    return result;
  }
  Transfer transfer;
  transfer.cap = request.limits.maxBytes;
  transfer.stopping = &stopping_;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave the policy
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.limits.totalTimeoutMs);
  // Stops early when the server announces a larger size; `onBody` covers bodies whose length isn't
  // known beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress function only with this switched off, and shutdown relies on that
  // call.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Ridgeline");
  if (request.isPost) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl doesn't copy these bytes, so `request` must outlive the transfer. The explicit size
    // lets the body hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  }

  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
  char* type = nullptr;
  // The string belongs to the handle, so it is copied before the cleanup below.
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  if (code == CURLE_OK) {
    // Redirects aren't followed, so a 302 ends up as `HttpError` with "the server answered 302".
    if (result.httpCode >= 200 && result.httpCode < 300) {
      result.status = FetchStatus::Ok;
      result.body = std::move(transfer.body);
    } else {
      result.status = FetchStatus::HttpError;
      result.message = "the server answered " + std::to_string(result.httpCode);
    }
    return result;
  }
  // The flag is tested first because a transfer stopped by `onBody` comes back as a plain write
  // error, which would otherwise read as `TransportError`.
  if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    result.status = FetchStatus::TooLarge;
    result.message = "more than " + std::to_string(request.limits.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.status = FetchStatus::TimedOut;
    result.message = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.status = FetchStatus::Cancelled;
    result.message = "the game is closing";
  } else {
    result.status = FetchStatus::TransportError;
    result.message = errorText[0] ? errorText : curl_easy_strerror(code);
  }
  return result;
}

}  // namespace rl::net
