#pragma once
// The video-ad network of the phone platform, as the game sees it. The desktop build has
// no such network: `DesktopAdNetwork` does the job locally, `ScriptedAdNetwork` stands in
// for it in tests. The game reaches the one in use through `AdNetwork::current()`.
#include <functional>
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

// How a shown ad ended.
enum class ShowCompletionState { Completed, Skipped, Unknown };
enum class BannerPosition { BottomCenter, TopCenter };

// What the network reports back. Reports come between frames, never from inside the call
// that caused them.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(const std::string& error) { (void)error; }
  virtual void OnAdLoaded(const std::string& placement) { (void)placement; }
  virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error) {
    (void)placement, (void)error;
  }
  virtual void OnShowStart(const std::string& placement) { (void)placement; }
  virtual void OnShowClick(const std::string& placement) { (void)placement; }
  virtual void OnShowFailure(const std::string& placement, const std::string& error) {
    (void)placement, (void)error;
  }
  virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) {
    (void)placement, (void)state;
  }
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Starts the network; the listener hears every later report until it is forgotten.
  virtual void Initialize(const std::string& gameId, bool testMode, AdNetworkListener* listener) = 0;
  // Asks for an ad of a placement; OnAdLoaded or OnAdFailedToLoad follows.
  virtual void Load(const std::string& placement) = 0;
  // Shows a loaded ad; OnShowStart and OnShowComplete (or OnShowFailure) follow.
  virtual void Show(const std::string& placement) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
  // The listener is going away: no report reaches it any more.
  virtual void Forget(AdNetworkListener* listener) = 0;

  // Hands the network a settings object (the personalised-ads consent among them).
  virtual void SetMetaData(const AdMetaData& meta) = 0;
  // Whether ads may be personalised, as last told; unknown until the player answered.
  virtual std::optional<bool> personalisedAdsConsent() const = 0;

  static AdNetwork& current();
  static void setCurrent(std::unique_ptr<AdNetwork> network);
};

// The machine's own network: no ad ever fills (every load reports a failure at the next
// frame), and the settings it is told are kept and logged; the consent decides whether
// later ad requests may be personalised. A game serves its own ads by deriving from it.
class DesktopAdNetwork : public AdNetwork {
 public:
  void SetMetaData(const AdMetaData& meta) override;
  std::optional<bool> personalisedAdsConsent() const override { return consent_; }

  void Initialize(const std::string& gameId, bool testMode, AdNetworkListener* listener) override;
  void Load(const std::string& placement) override;
  void Show(const std::string& placement) override;
  void SetBannerPosition(BannerPosition position) override { bannerPosition_ = position; }
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override { bannerShown_ = false; }
  void Forget(AdNetworkListener* listener) override;

  bool bannerShown() const { return bannerShown_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }

 protected:
  // Runs `report` on the listener at the next frame (when there is a running game), as long
  // as the listener has not been forgotten by then.
  void report(std::function<void(AdNetworkListener&)> report);
  AdNetworkListener* listener() const { return listener_; }
  // Whether the settings may be taken over by a network that replaces this one.
  void takeConsentFrom(const DesktopAdNetwork& other) { consent_ = other.consent_; }

 private:
  std::optional<bool> consent_;
  AdNetworkListener* listener_ = nullptr;
  // Bumped by Forget, so reports posted for an earlier listener are dropped.
  std::shared_ptr<int> listenerEpoch_ = std::make_shared<int>(0);
  bool bannerShown_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace rl
