#include "platform/services/AdNetwork.h"

#include "platform/core/Log.h"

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
    consent_ = false;
    return;
  }
  consent_ = consent == "true";
  log::info("ad network: personalised ads {}", *consent_ ? "allowed" : "declined");
}

}  // namespace rl
