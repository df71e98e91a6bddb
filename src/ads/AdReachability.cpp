/*
 * Keeps AdManager's shared reachability flag in step with probes of the promotion site. Start
 * picks the mode and launches the first probe, a repeating message launches the later ones, and
 * each answer updates the state and then the flag. Between answers the previous result stands.
 */
#include "ads/AdReachability.h"

#include "ads/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/net/NetSystem.h"

namespace rl {

namespace {
constexpr std::size_t kProbeCap = 4096;  // a probe reads no more than a page's first bytes

// TooLarge counts as an answer because the probe's small cap can cut off a perfectly good page.
bool hostAnswered(net::FetchStatus status) {
  return status == net::FetchStatus::Ok || status == net::FetchStatus::HttpError ||
         status == net::FetchStatus::TooLarge;
}
}  // namespace

void AdReachability::Start() {
  if (probeUrl.empty()) {
    state_ = State::NoHost;  // nothing to probe: the ads' flag keeps its value (true at launch)
    log::info("ads: no promotion site configured; the packaged promotions are shown");
    return;
  }
  AdManager::internetReachable = false;  // until the first answer
  RefreshReachability();
  if (refreshSeconds > 0.0f) invokeRepeating(msg::ads::RefreshReachability, refreshSeconds, refreshSeconds);
}

void AdReachability::RefreshReachability() {
  // One probe at a time: a repeat that comes due while another is pending is dropped.
  if (probeUrl.empty() || probing_) return;
  probing_ = true;
  Ref<AdReachability> self(this);
  runtime().system<NetSystem>().fetcher().get(
      probeUrl, {std::min(probeDeadlineMs, 3000L), probeDeadlineMs, kProbeCap}, [self](net::FetchResult r) {
        // The answer can arrive after the component is gone; the Ref then tests false.
        if (!self) return;
        self->probing_ = false;
        ++self->answered_;
        const State now = hostAnswered(r.status) ? State::Reachable : State::Unreachable;
        if (now != self->state_)
          log::info("ads: the promotion site is {}{}", now == State::Reachable ? "reachable" : "unreachable",
                    now == State::Reachable ? std::string() : " (" + r.message + ")");
        self->state_ = now;
        AdManager::internetReachable = self->adsReachable();
      });
}

}  // namespace rl
