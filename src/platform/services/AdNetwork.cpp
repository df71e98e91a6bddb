/*
 * Holds the ad network in use and implements the desktop's, which has no ads to give. Load and
 * Show answer with a failure posted to the main thread's queue. An epoch counter, shared with the
 * posted reports, moves on in Initialize and Forget, so a report reaches only the listener it was
 * posted for.
 */
#include "platform/services/AdNetwork.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"

namespace rl {

namespace {
std::unique_ptr<AdNetwork>& slot() {
  static std::unique_ptr<AdNetwork> network;
  return network;
}
}  // namespace

std::string AdMetaData::Get(const std::string& key) const {
  auto it = entries.find(key);
  return it == entries.end() ? std::string() : it->second;
}

AdNetwork& AdNetwork::current() {
  auto& network = slot();
  if (!network) network = std::make_unique<DesktopAdNetwork>();
  return *network;
}

// Destroys the network in use, so references taken from current() end here. After a null, the next
// current() builds a desktop one.
void AdNetwork::setCurrent(std::unique_ptr<AdNetwork> network) { slot() = std::move(network); }

void DesktopAdNetwork::SetMetaData(const AdMetaData& meta) {
  if (meta.category != AdMetaData::kConsentCategory) {
    log::info("ad network: settings \"{}\" taken", meta.category);
    return;
  }
  const std::string consent = meta.Get(AdMetaData::kConsentEntry);
  if (consent != "true" && consent != "false") {
    log::warn("ad network: consent \"{}\" is neither \"true\" nor \"false\"; ads stay unpersonalised",
              consent);
    // A missing or misspelt answer counts as a refusal and replaces an earlier consent.
    consent_ = false;
    return;
  }
  consent_ = consent == "true";
  log::info("ad network: personalised ads {}", *consent_ ? "allowed" : "declined");
}

void DesktopAdNetwork::Initialize(const std::string& gameId, bool testMode, AdNetworkListener* listener) {
  listener_ = listener;
  ++*listenerEpoch_;
  log::info("ad network: started for \"{}\"{}", gameId, testMode ? " in test mode" : "");
  report([](AdNetworkListener& l) { l.OnInitializationComplete(); });
}

void DesktopAdNetwork::Load(const std::string& placement) {
  report([placement](AdNetworkListener& l) { l.OnAdFailedToLoad(placement, "this machine has no ad network"); });
}

void DesktopAdNetwork::Show(const std::string& placement) {
  report([placement](AdNetworkListener& l) { l.OnShowFailure(placement, "nothing loaded to show"); });
}

void DesktopAdNetwork::ShowBanner(const std::string& placement) {
  log::info("ad network: no banner \"{}\" on this machine", placement);
}

void DesktopAdNetwork::Forget(AdNetworkListener* listener) {
  // A listener that was already replaced must not cut off its successor.
  if (listener != listener_) return;
  listener_ = nullptr;
  ++*listenerEpoch_;
}

void DesktopAdNetwork::report(std::function<void(AdNetworkListener&)> report) {
  if (!listener_ || !Runtime::exists()) return;
  const int epoch = *listenerEpoch_;
  // The lock fails once the network is gone, and the epoch differs once the listener changed: a
  // report posted at epoch 1 is dropped if Forget has made it 2. The raw pointer is used only
  // after both checks.
  std::weak_ptr<int> watch = listenerEpoch_;
  AdNetworkListener* to = listener_;
  Runtime::current().mainThread().post([watch, epoch, to, report = std::move(report)] {
    auto live = watch.lock();
    if (live && *live == epoch) report(*to);
  });
}

}  // namespace rl
