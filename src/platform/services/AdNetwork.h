#pragma once
// The video-ad network of the phone platform, as the game sees it. The desktop build has
// no such network: `DesktopAdNetwork` does the job locally, `ScriptedAdNetwork` stands in
// for it in tests. The game reaches the one in use through `AdNetwork::current()`.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rl {

// The network's settings object: a category and string entries.
struct AdMetaData {
  // The network's own words for the personalised-ads consent: the category and the
  // entry, whose value is "true" or "false".
  static constexpr const char* kConsentCategory = "gdpr";
  static constexpr const char* kConsentEntry = "consent";

  std::string category;
  std::map<std::string, std::string> entries;

  explicit AdMetaData(std::string cat) : category(std::move(cat)) {}
  void Set(const std::string& key, const std::string& value) { entries[key] = value; }
  // The entry, or empty when it was never set.
  std::string Get(const std::string& key) const;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Hands the network a settings object (the personalised-ads consent among them).
  virtual void SetMetaData(const AdMetaData& meta) = 0;
  // Whether ads may be personalised, as last told; unknown until the player answered.
  virtual std::optional<bool> personalisedAdsConsent() const = 0;

  static AdNetwork& current();
  static void setCurrent(std::unique_ptr<AdNetwork> network);
};

// Keeps what it is told and says so in the log; the consent decides whether later ad
// requests may be personalised.
class DesktopAdNetwork : public AdNetwork {
 public:
  void SetMetaData(const AdMetaData& meta) override;
  std::optional<bool> personalisedAdsConsent() const override { return consent_; }

 private:
  std::optional<bool> consent_;
};

}  // namespace rl
