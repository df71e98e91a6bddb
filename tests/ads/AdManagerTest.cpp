// The ad manager's rules on the real ads object: the network is the scripted one (a
// desktop has no video-ad network), the reachability probe talks to a real server on the
// loopback, and the desktop network's own screens are played frame by frame.
#include "GameStatics.h"
#include "LoopbackServer.h"
#include "RuntimeFixture.h"

#include "ads/AdManager.h"
#include "ads/AdReachability.h"
#include "ads/PromotionAdNetwork.h"
#include "ads/PromotionAdScreen.h"
#include "ads/RewardedVideoOffer.h"
#include "ads/VadnetAds.h"
#include "ads/read_date.h"
#include "common/MissionStatics.h"
#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace rl::test {
namespace {

using Outcome = AdManager::Outcome;

// Stands for a rewarded-video offer: counts the videos it was paid for.
class PaidOffer : public Component, public RewardedVideoOffer {
 public:
  int paid = 0;
  void VideoAdCompleted() override { ++paid; }
};

class AdManagerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    resetGameStatics();
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    network_ = scripted.get();
    AdNetwork::setCurrent(std::move(scripted));
    ads_ = &AdManager::ensure(rt());
    ads_->gameObject().getComponent<AdReachability>()->probeUrl.clear();  // no host: packaged promotions
    frames(1);
    ads_->InitializeAds();
    network_->completeInitialization();
    vadnet_ = ads_->gameObject().getComponent<VadnetAds>();
    AdManager::On_Show_Custom_Interstitial.add(this, [this] { ++inHouseShown_; });
  }
  void TearDown() override {
    AdManager::On_Show_Custom_Interstitial.remove(this);
    AdNetwork::setCurrent(nullptr);
    resetGameStatics();
  }
  // The network has an interstitial (again) after each show.
  void fillInterstitial() { network_->fill(vadnet_->InterstitialString); }
  Outcome request(INTERSTITIALTYPE type) {
    ads_->ShowInterstitial(type, false);
    return ads_->interstitialRequests().back().outcome;
  }

  // Probes once more and plays frames until the answer is in (the fetch runs on a worker).
  void probe(AdReachability& check) {
    const int before = check.probesAnswered();
    check.RefreshReachability();
    for (int i = 0; i < 5000 && check.probesAnswered() == before; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frames(1);
    }
  }

  ScriptedAdNetwork* network_ = nullptr;
  AdManager* ads_ = nullptr;
  VadnetAds* vadnet_ = nullptr;
  int inHouseShown_ = 0;
};

TEST_F(AdManagerTest, LevelStartInterstitialsFollowTheRemoteAdLevel) {
  struct Case {
    int adLevel;
    int level;
    std::vector<int> shownAt;  // counted starts (1-based) that show an interstitial
  } cases[] = {
      {0, 5, {4, 8, 12}},
      {1, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {0, 1, {}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    read_date::MyAdSettingValue = c.adLevel;
    MissionStatics::level_no = c.level;
    ads_->InitializeAds();  // a new launch: the count restarts
    std::vector<int> shown;
    for (int start = 1; start <= 12; ++start) {
      fillInterstitial();
      if (request(INTERSTITIALTYPE::LevelStartInterstitial) == Outcome::Network) shown.push_back(start);
    }
    EXPECT_EQ(shown, c.shownAt) << "ad level " << c.adLevel << ", level " << c.level;
  }
}

TEST_F(AdManagerTest, EachPlacementAsksForItsChainOnlyAtItsAdLevel) {
  // No network ad is loaded: a chain that runs falls to the in-house interstitial.
  struct Case {
    INTERSTITIALTYPE type;
    Outcome atLevel[3];
  } cases[] = {
      {INTERSTITIALTYPE::PauseInterstitial, {Outcome::Nothing, Outcome::Nothing, Outcome::InHouse}},
      {INTERSTITIALTYPE::SettingsInterstitial, {Outcome::Nothing, Outcome::Nothing, Outcome::InHouse}},
      {INTERSTITIALTYPE::ExitInterstitial, {Outcome::Nothing, Outcome::Nothing, Outcome::InHouse}},
      {INTERSTITIALTYPE::LevelEndInterstitial, {Outcome::Nothing, Outcome::InHouse, Outcome::InHouse}},
      {INTERSTITIALTYPE::SimpleInterstitial, {Outcome::Nothing, Outcome::InHouse, Outcome::InHouse}},
  };
  for (const Case& c : cases)
    for (int level = 0; level <= 2; ++level) {
      read_date::MyAdSettingValue = level;
      const int before = inHouseShown_;
      const Outcome got = request(c.type);
      EXPECT_EQ(got, c.atLevel[level]) << "placement " << int(c.type) << " at ad level " << level;
      EXPECT_EQ(inHouseShown_ - before, got == Outcome::InHouse ? 1 : 0);
    }
  // A chain that found no network ad asked the network for one.
  EXPECT_GT(network_->loadsOf(vadnet_->InterstitialString), 1);
  EXPECT_TRUE(network_->shows.empty());
}

TEST_F(AdManagerTest, ALoadedNetworkAdComesFirstAndIsReloadedLater) {
  read_date::MyAdSettingValue = 0;
  fillInterstitial();
  EXPECT_EQ(request(INTERSTITIALTYPE::LevelEndInterstitial), Outcome::Network);
  ASSERT_EQ(network_->shows, std::vector<std::string>{vadnet_->InterstitialString});
  EXPECT_FALSE(vadnet_->InterstitialBool);
  // The shown ad is spent; at level 0 the chain's in-house step shows nothing.
  EXPECT_EQ(request(INTERSTITIALTYPE::LevelEndInterstitial), Outcome::Nothing);
  const int loadsBefore = network_->loadsOf(vadnet_->RewardVideoString);
  seconds(AdManager::kReloadAfterShowSeconds + 0.5);
  EXPECT_GT(network_->loadsOf(vadnet_->RewardVideoString), loadsBefore);  // LoadVadnetAds refilled
}

TEST_F(AdManagerTest, AdmobEntriesAreSkippedByTheLevelChainsAndShowInHouseElsewhere) {
  read_date::MyAdSettingValue = 2;
  ads_->LevelEndInitPriority = {"Admob", "Server"};
  ads_->PauseInitPriority = {"Admob", "Server"};
  ads_->LevelLoadInitPriority = {"Admob"};
  MissionStatics::level_no = 3;
  fillInterstitial();
  EXPECT_EQ(request(INTERSTITIALTYPE::LevelEndInterstitial), Outcome::InHouse);
  EXPECT_EQ(request(INTERSTITIALTYPE::PauseInterstitial), Outcome::InHouse);
  EXPECT_EQ(inHouseShown_, 2);
  EXPECT_EQ(request(INTERSTITIALTYPE::LevelStartInterstitial), Outcome::Nothing);  // the end of the list
  EXPECT_TRUE(network_->shows.empty());  // the loaded network ad was never the chain's pick
}

TEST_F(AdManagerTest, AVideoClosedEarlyPaysNothingAndTheOfferWaitsUntilTheNextRequest) {
  GameObject& button = rt().createObject("DoubleCoins");
  PaidOffer& offer = button.addComponent<PaidOffer>();
  network_->fill(vadnet_->RewardVideoString);
  ASSERT_TRUE(ads_->IsRewardedVideiLoaded_Victory());

  ads_->ShowRewardVideoAd_Victory();
  ads_->DoubleCoinsButtonObj = &button;  // the offer registers after asking
  ASSERT_EQ(network_->shows.size(), 1u);
  EXPECT_FALSE(ads_->IsRewardedVideiLoaded_Victory());
  network_->finishShow(vadnet_->RewardVideoString, ShowCompletionState::Skipped);
  EXPECT_EQ(offer.paid, 0);
  EXPECT_EQ(ads_->DoubleCoinsButtonObj.get(), &button);  // still waiting
  // The next request, with nothing loaded, clears the waiting offer.
  ads_->ShowRewardVideoAd_NotEnoughCoins();
  EXPECT_EQ(ads_->DoubleCoinsButtonObj.get(), nullptr);
  network_->finishShow(vadnet_->RewardVideoString, ShowCompletionState::Completed);
  EXPECT_EQ(offer.paid, 0);

  // Watched to the end: paid once, then the offer is let go.
  network_->fill(vadnet_->RewardVideoString);
  ads_->ShowRewardVideoAd_Victory();
  ads_->DoubleCoinsButtonObj = &button;
  network_->finishShow(vadnet_->RewardVideoString, ShowCompletionState::Completed);
  network_->finishShow(vadnet_->RewardVideoString, ShowCompletionState::Completed);
  EXPECT_EQ(offer.paid, 1);
  EXPECT_EQ(ads_->DoubleCoinsButtonObj.get(), nullptr);
}

TEST_F(AdManagerTest, BannersGoInHouseWhileTheNetworkBannerIsOff) {
  int inHouseBanners = 0;
  AdManager::On_Show_Custom_Banner.add(&inHouseBanners, [&] { ++inHouseBanners; });
  ads_->ShowBanner(int(BANNERTYPE::LevelSelectionBanner));
  ads_->ShowBannerMainMenu(0);  // the network banner is switched off: nothing
  EXPECT_EQ(inHouseBanners, 1);
  ads_->IsAdmobAvailable = false;
  ads_->ShowBannerInGame(0);  // not loaded: asked for, in-house meanwhile
  EXPECT_EQ(inHouseBanners, 2);
  EXPECT_EQ(network_->loadsOf(vadnet_->BannerString), 1);
  network_->fill(vadnet_->BannerString);
  ads_->ShowBannerMainMenu(0);
  EXPECT_TRUE(AdManager::IsBannerOnScreen);
  EXPECT_EQ(network_->bannerPosition, BannerPosition::BottomCenter);
  ads_->HideBanner();
  EXPECT_FALSE(AdManager::IsBannerOnScreen);
  EXPECT_FALSE(network_->bannerShown);
  AdManager::On_Show_Custom_Banner.remove(&inHouseBanners);
}

TEST_F(AdManagerTest, NothingIsAskedWhileThePromotionSiteCannotBeReached) {
  std::atomic<bool> up{true};
  LoopbackServer server;
  server.routes().Get("/promo/", [&](const httplib::Request&, httplib::Response& res) {
    if (up) res.set_content("ok", "text/plain");
    else res.status = 503;  // still an answer: the host is there
  });
  ASSERT_TRUE(server.start());
  AdReachability& check = *ads_->gameObject().getComponent<AdReachability>();
  check.probeUrl = server.url("/promo/");
  check.refreshSeconds = 1.0f;
  probe(check);
  ASSERT_EQ(check.state(), AdReachability::State::Reachable);
  read_date::MyAdSettingValue = 1;
  network_->fill(vadnet_->RewardVideoString);
  EXPECT_TRUE(ads_->IsRewardedVideiLoaded_Victory());
  EXPECT_EQ(request(INTERSTITIALTYPE::SimpleInterstitial), Outcome::InHouse);

  up = false;
  probe(check);
  EXPECT_EQ(check.state(), AdReachability::State::Reachable) << "an error status is an answer";

  // A port nobody listens on: no connection, so no ads, no in-house ads, no readiness.
  check.probeUrl = "http://127.0.0.1:1/";
  probe(check);
  ASSERT_EQ(check.state(), AdReachability::State::Unreachable);
  EXPECT_FALSE(ads_->IsRewardedVideiLoaded_Victory());
  EXPECT_EQ(request(INTERSTITIALTYPE::SimpleInterstitial), Outcome::Nothing);
  EXPECT_EQ(inHouseShown_, 1);
}

// The desktop network: its own screens on the real ads object.
class DesktopPromotionTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    resetGameStatics();
    AdNetwork::setCurrent(nullptr);  // the machine's plain network, as at launch
    ads_ = &AdManager::ensure(rt());
    ads_->gameObject().getComponent<AdReachability>()->probeUrl.clear();
    frames(1);
    ads_->InitializeAds();
    frames(2);  // the network's reports arrive between frames
    button_ = &rt().createObject("DoubleCoins");
    offer_ = &button_->addComponent<PaidOffer>();
  }
  void TearDown() override {
    AdNetwork::setCurrent(nullptr);
    resetGameStatics();
  }
  PromotionAdScreen* screen() { return rt().findObjectOfType<PromotionAdScreen>(); }
  void askForVideo() {
    ASSERT_TRUE(ads_->IsRewardedVideiLoaded_Victory());
    ads_->ShowRewardVideoAd_Victory();
    ads_->DoubleCoinsButtonObj = button_;
    frames(1);
    ASSERT_NE(screen(), nullptr);
  }
  AdManager* ads_ = nullptr;
  GameObject* button_ = nullptr;
  PaidOffer* offer_ = nullptr;
};

TEST_F(DesktopPromotionTest, TheRewardedPromotionCountsDownAndPaysOnlyWhenWatchedToTheEnd) {
  ASSERT_NE(dynamic_cast<PromotionAdNetwork*>(&AdNetwork::current()), nullptr);
  askForVideo();
  PromotionAdScreen& s = *screen();
  EXPECT_EQ(s.kind, PromotionAdScreen::Kind::Rewarded);
  EXPECT_FALSE(s.closeButton->gameObject().activeInHierarchy());
  seconds(1.2);
  EXPECT_NE(s.countdownText->text.find("4"), std::string::npos) << s.countdownText->text;
  s.close();  // the close button is not there yet: nothing happens
  frames(2);
  ASSERT_NE(screen(), nullptr);
  s.skip();
  frames(3);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(offer_->paid, 0);
  EXPECT_EQ(ads_->DoubleCoinsButtonObj.get(), button_);  // still waiting

  frames(2);  // the spent video is loaded again
  askForVideo();
  seconds(5.2);
  PromotionAdScreen& second = *screen();
  EXPECT_TRUE(second.finished());
  EXPECT_TRUE(second.closeButton->gameObject().activeInHierarchy());
  second.closeButton->onClick.invoke();
  frames(3);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(offer_->paid, 1);
  EXPECT_EQ(ads_->DoubleCoinsButtonObj.get(), nullptr);
}

TEST_F(DesktopPromotionTest, TheInterstitialShowsAPictureAndClosesAtOnce) {
  read_date::MyAdSettingValue = 0;
  ads_->ShowInterstitial(INTERSTITIALTYPE::LevelEndInterstitial, true);
  EXPECT_EQ(ads_->interstitialRequests().back().outcome, Outcome::Network);
  frames(1);
  ASSERT_NE(screen(), nullptr);
  PromotionAdScreen& s = *screen();
  ASSERT_FALSE(s.pictures.empty());
  ASSERT_NE(s.pictures[0], nullptr);
  // Never a blank: the picture (or the generated card) has light and dark in it.
  const auto& px = s.pictures[0]->pixels();
  int lo = 255, hi = 0;
  for (size_t i = 0; i < px.size(); i += 4 * 97) lo = std::min<int>(lo, px[i]), hi = std::max<int>(hi, px[i]);
  EXPECT_GT(hi - lo, 80);
  // A second show while one is on screen is refused, not stacked.
  AdNetwork::current().Show(ads_->gameObject().getComponent<VadnetAds>()->InterstitialString);
  frames(1);
  EXPECT_EQ(rt().findObjectsOfType<PromotionAdScreen>().size(), 1u);
  s.closeButton->onClick.invoke();
  frames(2);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(offer_->paid, 0);
}

// The picture (its store button drawn near its bottom) is never under the band with the
// install button, and keeps its shape, in wide and tall windows, both kinds.
TEST_F(DesktopPromotionTest, ThePictureKeepsItsShapeAboveTheBottomBand) {
  for (auto [width, height] : {std::pair{1280, 720}, {1600, 720}, {1024, 768}, {720, 1280}}) {
    for (bool rewarded : {false, true}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << (rewarded ? " rewarded" : " interstitial"));
      Screen::width = width;
      Screen::height = height;
      if (rewarded) {
        askForVideo();
      } else {
        ads_->ShowInterstitial(INTERSTITIALTYPE::LevelEndInterstitial, true);
        frames(1);
      }
      PromotionAdScreen* s = screen();
      ASSERT_NE(s, nullptr);
      frames(1);
      GameObject& pictureObject = s->transform().find("Picture")->gameObject();
      const ScreenRect picture = screenRectOf(pictureObject);
      const ScreenRect band = screenRectOf(s->transform().find("Band")->gameObject());
      EXPECT_LE(picture.max.y, band.min.y + 0.5f) << "the picture runs under the band";
      EXPECT_GE(picture.min.x, -0.5f);
      EXPECT_LE(picture.max.x, width + 0.5f);
      EXPECT_GE(picture.min.y, -0.5f);
      const Sprite& sprite = *pictureObject.getComponent<Image>()->sprite;
      EXPECT_NEAR(picture.width() / picture.height(), sprite.size.x / sprite.size.y, 0.02f);
      // As large as it fits: the whole width, or the whole height above the band.
      EXPECT_GT(std::max(picture.width() / width, picture.height() / band.min.y), 0.98f)
          << "the picture shrank more than it had to";
      if (rewarded)
        s->skip();
      else
        s->close();
      frames(3);
      ASSERT_EQ(screen(), nullptr);
    }
  }
  Screen::width = 1280;
  Screen::height = 720;
}

}  // namespace
}  // namespace rl::test
