// The game's own cross-promotion as the screens build it: the banner and its per-screen
// rule (the 39-frame check against a network banner), the icon ad's 2 s rotation, the
// interstitial, the per-slot replacement by what the promotion site sent (a real server
// on the loopback), and the store pages a tap opens (a stand-in opener on PATH).
#include "GameStatics.h"
#include "LoopbackServer.h"
#include "RuntimeFixture.h"
#include "StandInOpener.h"

#include "ads/AdManager.h"
#include "ads/BannerHandlerScript.h"
#include "ads/Custom_Interstitial.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/PromotionCatalog.h"
#include "ads/PromotionLook.h"
#include "ads/ServerCalling.h"
#include "ads/custom_banner_timer.h"
#include "ads/native_icon_ad.h"
#include "meta/Messages.h"
#include "meta/loading_text.h"
#include "common/links.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ImageWriter.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/LoadingScreen.h"
#include "scenes/PromotionViews.h"
#include "scenes/ScreenKit.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <set>

namespace rl::test {
namespace {

// The rotation test holds this name against the icon ad's text in each frame and against the set
// of names seen, so it must match the promotion list's spelling exactly or those checks prove
// nothing.
const std::string kOwnName = "Ridgeline Sniper";

// Fixture for screens carrying the game's own ads. build() loads a small scene, the builders hand
// back raw pointers to the components they made, and a test then plays frames and reads those
// components. PromotionSiteTest derives from it and adds a server.
class InHouseAdsTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    // Static state such as AdManager::IsBannerOnScreen outlives a runtime, so statics are reset
    // both here, before the manager exists, and again in TearDown.
    resetGameStatics();
    links::reset();
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    AdManager::ensure(rt());
    // Expected links are spelled as store_ plus a package id. PromotionSiteTest::client() hands
    // the same address to the downloader, so both sides of a comparison start with one prefix.
    store_ = promotionSettings().storeDetailsAddress;
  }
  void TearDown() override {
    resetGameStatics();
    links::reset();
    // A test may have pointed the packaged promotions at a temporary folder that is gone by now.
    // Dropping them here keeps the next test from working with what was read there.
    forgetPackagedPromotions();
  }
  // Builds a scene the way the game does (waking deferred until the builder is done).
  void build(std::function<void(Runtime&)> builder) {
    // Each build registers its scene under a fresh name (promo_test_0, promo_test_1 and so on), so
    // a test can build one screen per case without registering a name twice.
    const std::string name = "promo_test_" + std::to_string(scenes_++);
    rt().registerScene(name, std::move(builder));
    rt().loadScene(name);
    frames(1);
  }
  static GameObject& screenObject(Runtime& rt) {
    GameObject& c = screen::canvas(rt, "Canvas", 10);
    return screen::stretched(rt, "Screen", c.transform());
  }
  // A screen with all three of the game's own ads on it, as a menu builds them: the banner
  // (of `type`), an icon ad and the interstitial.
  struct ThreeAds {
    custom_banner_timer* banner = nullptr;
    native_icon_ad* icon = nullptr;
    Custom_Interstitial* interstitial = nullptr;
  };
  ThreeAds buildThreeAds(BANNERTYPE type) {
    ThreeAds out;
    // The builder writes into this function's local. That holds because build() loads the scene,
    // and so runs the builder, before it returns; the same scene must not be loaded again later,
    // when the reference is dead. The tests that capture a local pointer by reference depend on
    // this too.
    build([&out, type](Runtime& rt) {
      GameObject& s = screenObject(rt);
      out.banner = &buildInHouseBanner(rt, s, BANNEROPTION::ShowBanner, type);
      out.icon = &buildIconAd(rt, s.transform(), {0, 0}, {10, 10});
      out.interstitial = &buildInHouseInterstitial(rt, 30);
    });
    return out;
  }
  // Looks the screen up by name on each call, so it needs a screen made through screenObject() and
  // must not be called once another scene without one has loaded.
  BannerHandlerScript& rule() { return *rt().find("Screen")->getComponent<BannerHandlerScript>(); }
  int scenes_ = 0;
  // The part of the banner that is switched on and off. Tests read its own activeSelf flag, so the
  // state of a parent plays no part in the answer.
  GameObject& face(custom_banner_timer& banner) { return *banner.banner_obj.get(); }
  std::string store_;
};

// Counts frames exactly: the network banner's flag is flipped between checks, and the frame in
// which the in-house banner reacts shows when the check ran.
TEST_F(InHouseAdsTest, TheScreenRuleChecksEvery39FramesAndKeepsTheBannerOffWhileANetworkOneShows) {
  custom_banner_timer* b = nullptr;
  build([&b](Runtime& rt) {
    b = &buildInHouseBanner(rt, screenObject(rt), BANNEROPTION::ShowBanner, BANNERTYPE::LevelSelectionBanner);
  });
  custom_banner_timer& banner = *b;
  while (rule().count == BannerHandlerScript::kFramesBetweenChecks) frames(1);  // the screen's first frame
  ASSERT_TRUE(face(banner).activeSelf()) << "the screen asked for the in-house banner";
  // A network banner comes up at once: the first check, on the screen's 40th frame, puts ours away.
  AdManager::IsBannerOnScreen = true;
  // Starts at 1 because the screen's first frame has already been played. Leaving the loop with 40
  // therefore means 39 more frames went by. The bound of 200 ends the loop if the banner is never
  // hidden, and the comparison below then fails.
  int frame = 1;
  while (face(banner).activeSelf() && frame < 200) {
    frames(1);
    ++frame;
  }
  EXPECT_EQ(frame, 40);
  // It goes again: ours is back at the next check, 39 frames on, not before.
  AdManager::IsBannerOnScreen = false;
  // 38 frames and then one more pin the check to the 39th frame after the last, which is the
  // screen's 79th. A check that came a frame early would already show the banner here.
  frames(38);
  EXPECT_FALSE(face(banner).activeSelf());
  frames(1);
  EXPECT_TRUE(face(banner).activeSelf());
  // The loading screen and the level starter stop the check: ours stays as it is.
  rule().CanDoCHeck = false;
  AdManager::IsBannerOnScreen = true;
  // 120 frames hold three full intervals of 39 (117), so a check still running would have had
  // several chances to hide the banner.
  frames(120);
  EXPECT_TRUE(face(banner).activeSelf()) << "no check runs once it is switched off";
}

TEST_F(InHouseAdsTest, EachBannerRuleShowsOnceChecksOrKeepsTheBannerOff) {
  struct Case {
    BANNEROPTION option;
    BANNERTYPE type;
    bool shown;   // when the screen opens, and at a later request
    bool checks;  // the periodic check runs (and hides ours under a network banner)
  } cases[] = {
      {BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, true, false},
      {BANNEROPTION::ShowBanner, BANNERTYPE::PauseBanner, true, true},
      {BANNEROPTION::ShowBanner, BANNERTYPE::MainMenuBanner, true, true},
      {BANNEROPTION::NoBanner, BANNERTYPE::LevelSelectionBanner, false, false},
      {BANNEROPTION::HideBanner, BANNERTYPE::DefaultBanner, false, false},
  };
  for (const auto& c : cases) {
    // The network banner flag is set to true within each case, so the statics are reset before the
    // next screen opens and reads them.
    resetGameStatics();
    custom_banner_timer* b = nullptr;
    build([&b, c](Runtime& rt) { b = &buildInHouseBanner(rt, screenObject(rt), c.option, c.type); });
    custom_banner_timer& banner = *b;
    const std::string what = std::to_string(static_cast<int>(c.option)) + "/" + std::to_string(static_cast<int>(c.type));
    EXPECT_EQ(face(banner).activeSelf(), c.shown) << what;
    AdManager::IsBannerOnScreen = true;
    // 90 frames span two intervals of 39 (78), enough for a periodic check to act if this rule has
    // one.
    frames(90);
    // Only a rule that shows and checks gives way to the network banner: ShowBanner with
    // PauseBanner is hidden by now, while ShowBanner with DefaultBanner still stands because
    // nothing looks again.
    EXPECT_EQ(face(banner).activeSelf(), c.shown && !c.checks) << what;
    // A later request must give the same answer as the opening did: it brings back a banner the
    // check had hidden, and leaves one off whose option is NoBanner or HideBanner.
    rt().findObjectOfType<AdManager>()->ShowBanner();
    EXPECT_FALSE(AdManager::IsBannerOnScreen) << "the in-house banner puts the network's away";
    EXPECT_EQ(face(banner).activeSelf(), c.shown) << what;
  }
}

TEST_F(InHouseAdsTest, WithoutAConnectionNoInHouseAdShowsAndTheIconAdGoesUntilReopened) {
  // Set before the screen is built, since the ads decide on opening whether they show.
  AdManager::internetReachable = false;
  const ThreeAds ads = buildThreeAds(BANNERTYPE::DefaultBanner);
  frames(1);
  custom_banner_timer& banner = *ads.banner;
  native_icon_ad& icon = *ads.icon;
  Custom_Interstitial& inst = *ads.interstitial;
  GameObject& s = *rt().find("Screen");
  EXPECT_FALSE(face(banner).activeSelf());
  EXPECT_FALSE(icon.gameObject().activeSelf());
  AdManager::On_Show_Custom_Interstitial.invoke();
  EXPECT_FALSE(inst.inst_bg->gameObject().activeSelf());
  // The connection is back: the screen opened again shows the icon ad.
  AdManager::internetReachable = true;
  // The icon ad switched off its own object, and reactivating a parent does not turn such a child
  // back on. Its flag is therefore set while the screen is off, so that it comes up together with
  // the screen, as on a reopening.
  s.setActive(false);
  icon.gameObject().setActive(true);
  s.setActive(true);
  frames(1);
  EXPECT_TRUE(icon.gameObject().activeInHierarchy());
  EXPECT_FALSE(icon.game_name->text.empty());
}

TEST_F(InHouseAdsTest, TheIconAdChangesEveryTwoSecondsOfGameTimeAndNeverShowsThisGame) {
  native_icon_ad* a = nullptr;
  build([&a](Runtime& rt) { a = &buildIconAd(rt, screenObject(rt).transform(), {0, 0}, {10, 10}); });
  native_icon_ad& ad = *a;
  std::string shown = ad.game_name->text;
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(ad.icon->sprite && ad.icon->sprite->texture) << "the icon shows its picture";
  std::set<std::string> seen{shown};
  int changes = 0;
  // -1 means no change seen yet. The first change has no earlier one to be measured from, so its
  // spacing is not checked.
  int lastChange = -1;
  const double dt = 1.0 / 60.0;
  // 3600 frames of 1/60 s make 60 s of game time, which is 30 periods of 2 s and so at most 30
  // changes.
  for (int f = 1; f <= 60 * 60; ++f) {
    frames(1, dt);
    const std::string now = ad.game_name->text;
    EXPECT_NE(now, kOwnName);
    if (now != shown) {
      ++changes;
      // Games change only whole multiples of 2 s apart (within a frame).
      if (lastChange >= 0) {
        // A draw that repeats the game on screen, or lands on this game, leaves the text alone, so
        // gaps may be 4 s or longer. For 241 frames the gap is 4.017 s, the nearest multiple is 4
        // s, and the 0.017 s left over is within the 0.025 s allowed.
        const double apart = (f - lastChange) * dt;
        EXPECT_LE(std::abs(apart - 2.0 * std::round(apart / 2.0)), dt * 1.5) << "changed " << apart << " s after the last";
        EXPECT_GE(apart, 2.0 - dt * 1.5);
      }
      lastChange = f;
      shown = now;
      seen.insert(now);
    }
  }
  // 30 draws of 16 slots (one of them this game, passed over): most draws change the game.
  EXPECT_GE(changes, 20);
  EXPECT_LE(changes, 30);
  EXPECT_GE(seen.size(), 10u);
  EXPECT_FALSE(seen.count(kOwnName));
}

// A promotion site on the loopback whose games carry their own names and a sheet of icons.
class PromotionSiteTest : public InHouseAdsTest {
 protected:
  void SetUp() override {
    InHouseAdsTest::SetUp();
    // The handler reads list when the request arrives, not when the route is set up, so a test may
    // rewrite the list any time before it calls client().
    server.routes().Get("/site/com.ridgeline.sniper/compaign.html", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(list, "text/html");
    });
    server.routes().Get("/site/com.ridgeline.sniper/ads.jpg", [](const httplib::Request&, httplib::Response& res) {
      std::vector<uint8_t> rgba(512 * 512 * 4, 90);
      res.set_content(encodeJpeg(512, 512, rgba, 90), "image/jpeg");
    });
    // Only pictures of inst1 are served, whatever their number. Requests for another promotion's
    // folder find no route here.
    server.routes().Get(R"(/site/inst1/(\d+)\.jpg)", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(encodeJpeg(320, 180, std::vector<uint8_t>(320 * 180 * 4, 40), 90), "image/jpeg");
    });
    ASSERT_TRUE(server.start());
  }
  // Adds the downloader to the ad manager's object and returns once its downloads are over. The
  // addresses and the deadline must be set before settle() plays the first frame, so that the
  // requests go to the loopback server.
  Get_Data_From_Server& client() {
    GameObject& o = *rt().findWithTag(AdManager::kTag);
    auto& c = o.addComponent<Get_Data_From_Server>();
    c.MyWebLink = server.url("/site/");
    c.storeDetailsAddress = store_;
    c.downloadDeadlineMs = 3000;
    settle(c);
    return c;
  }
  // Plays a frame before it first looks at the count, because nothing need be in flight until the
  // downloader has run. The 2 ms sleep gives the server real time to answer. 3000 rounds come to
  // at least 6 s, twice the download deadline that client() sets.
  void settle(Get_Data_From_Server& c) {
    int played = 0;
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frames(1);
    } while (c.downloadsInFlight() > 0 && ++played < 3000);
  }
  // The list is one run of comma-separated fields: 16 pairs of package id and name, such as
  // "com.site.game1,Site Game 1,", followed by five bare ids for the interstitial pictures.
  static std::string siteList() {
    std::string text;
    for (int k = 1; k <= 16; ++k) text += "com.site.game" + std::to_string(k) + ",Site Game " + std::to_string(k) + ",\n";
    for (int i = 1; i <= 5; ++i) text += "com.site.inst" + std::to_string(i) + ",";
    return text;
  }
  LoopbackServer server;
  std::string list = siteList();
};

TEST_F(PromotionSiteTest, DownloadedSlotsReplaceThePackagedOnesOneByOne) {
  Get_Data_From_Server& c = client();
  ASSERT_TRUE(c.NativeIconGot);
  ASSERT_EQ(Get_Data_From_Server::inst_counter, 1);
  // A slot whose icon did not come keeps the packaged game.
  c.native_images[5].reset();
  // Built only after slot 5 lost its icon, since the ads fill their slots when the screen opens.
  const ThreeAds ads = buildThreeAds(BANNERTYPE::DefaultBanner);
  frames(1);
  custom_banner_timer& banner = *ads.banner;
  native_icon_ad& icon = *ads.icon;
  Custom_Interstitial& inst = *ads.interstitial;
  GameObject& s = *rt().find("Screen");
  const PackagedPromotions& packaged = packagedPromotions(store_);
  for (const PromotionSlots* slots : {&banner.games, &icon.games}) {
    EXPECT_TRUE(slots->names[0].empty() && slots->links[0].empty() && !slots->images[0]) << "slot 0 stays empty";
    for (int k = 1; k <= 16; ++k) {
      // The slot falls back as a whole. Name, link and picture must come from the same source, or
      // a tap would open a different game from the one shown.
      if (k == 5) {
        EXPECT_EQ(slots->names[k], packaged.games.names[k]);
        EXPECT_EQ(slots->links[k], packaged.games.links[k]);
        EXPECT_EQ(slots->images[k], packaged.games.images[k]);
      } else {
        EXPECT_EQ(slots->names[k], "Site Game " + std::to_string(k));
        EXPECT_EQ(slots->links[k], store_ + "com.site.game" + std::to_string(k));
        EXPECT_EQ(slots->images[k], c.native_images[k]);
      }
    }
  }
  // The interstitial: the downloaded picture takes slot 1; 2..5 stay packaged.
  EXPECT_EQ(inst.picture(1), c.Selected_Inst_images[1]);
  EXPECT_EQ(inst.links[1], c.Selected_inst_links[1]);
  for (int k = 2; k <= 5; ++k) {
    ASSERT_TRUE(packagedPromotionPictures()[k]) << k;
    EXPECT_EQ(inst.picture(k), packagedPromotionPictures()[k]) << k;
    EXPECT_EQ(inst.links[k], packaged.pictureLinks[k]) << k;
  }
  // A server that turns the icon ad's downloads off keeps it on the packaged games.
  s.setActive(false);
  // The switch takes effect when the icon ad fills its slots again, which is why the screen is
  // closed before it is set and reopened after.
  icon.server_games_off = true;
  s.setActive(true);
  frames(1);
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(icon.games.names[k], packaged.games.names[k]);
}

TEST_F(PromotionSiteTest, ATapOpensOnlyTheCleanedStorePageOfTheGameOnScreen) {
  // Ids as a site may write them, and what the store page must be.
  struct Case {
    int slot;
    // Stray characters at either end are trimmed until the id starts with a lower-case letter, so
    // "..com.site.dots!!" becomes "com.site.dots" and "Com.site.Capital" loses its first letter.
    // An id with a forbidden character in the middle is refused whole, not patched up.
    const char* written;
    const char* opened;  // null: refused
  } cases[] = {
      {2, " com.site.spaced\n", "com.site.spaced"},
      {3, "Com.site.Capital", "om.site.Capital"},
      {4, "..com.site.dots!!", "com.site.dots"},
      {6, "com.site.x;reboot", nullptr},
      {7, "com.site.x$(id)y", nullptr},
      {8, "com.site.x'\"&&id", nullptr},
      {9, "com.site.x/../../y", nullptr},
  };
  // The list is replaced after SetUp and before client() downloads it. Games without a case keep
  // an ordinary id, so the fields stay in step with their slots.
  list.clear();
  for (int k = 1; k <= 16; ++k) {
    std::string id = "com.site.game" + std::to_string(k);
    for (const auto& c : cases)
      if (c.slot == k) id = c.written;
    list += id + ",Site Game " + std::to_string(k) + ",";
  }
  for (int i = 1; i <= 5; ++i) list += "com.site.inst" + std::to_string(i) + ",";
  client();
  native_icon_ad* a = nullptr;
  Custom_Interstitial* in = nullptr;
  build([&](Runtime& rt) {
    GameObject& screen = screenObject(rt);
    a = &buildIconAd(rt, screen.transform(), {0, 0}, {10, 10});
    buildMoreGamesButtons(rt, screen.transform(), {0, 0}, {300, 10}, "com.maker.flagship");
    in = &buildInHouseInterstitial(rt, 30);
  });
  frames(1);  // the screen's first frame
  native_icon_ad& ad = *a;
  for (const auto& c : cases) {
    // Opener and log capture are new for each case, so a call or warning left by the previous tap
    // cannot satisfy this one.
    StandInOpener opener;
    log::Capture capture;
    // No frame is played between choosing the slot and tapping, so the 2 s rotation cannot move on
    // to another game in between.
    ad.rand = c.slot;  // the game on screen
    ASSERT_TRUE(tapByName(rt(), "IconAd")) << c.written;
    if (c.opened) {
      EXPECT_EQ(opener.calls(2), (std::vector<std::string>{"1", store_ + c.opened})) << c.written;
    } else {
      EXPECT_TRUE(opener.calls(0).empty()) << c.written << " must not be opened";
      EXPECT_FALSE(capture.warnings().empty()) << c.written << ": the refusal is said";
    }
  }
  // The more-games button opens its own package's page; the top-new-games button one of
  // the five the site's list promotes.
  {
    StandInOpener opener;
    ASSERT_TRUE(tapByName(rt(), "MoreGamesButton"));
    EXPECT_EQ(opener.calls(2), (std::vector<std::string>{"1", store_ + "com.maker.flagship"}));
  }
  for (int i = 0; i < 3; ++i) {
    StandInOpener opener;
    ASSERT_TRUE(tapByName(rt(), "TopNewGamesButton"));
    const auto calls = opener.calls(2);
    ASSERT_EQ(calls.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with this prefix. Which of the five numbers follows is left open.
    EXPECT_EQ(calls[1].rfind(store_ + "com.site.inst", 0), 0u) << calls[1];
  }
  frames(1);
    // The interstitial's tap opens the picture's own link, once, and closes it.
  Custom_Interstitial& inst = *in;
  StandInOpener opener;
  inst.Show_Custom_Interstitial();
  frames(1);
  ASSERT_TRUE(inst.inst_bg->gameObject().activeSelf());
  ASSERT_FALSE(inst.SelectedLink.empty());
  ASSERT_TRUE(tapByName(rt(), "InterstitialPicture"));
  // Comparing the whole list of calls also catches a second opening.
  EXPECT_EQ(opener.calls(2), (std::vector<std::string>{"1", inst.SelectedLink}));
  EXPECT_FALSE(inst.inst_bg->gameObject().activeSelf());
  EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(InHouseAdsTest, TheInterstitialShowsAPackagedPictureAndItsCloseBringsTheBannerBack) {
  custom_banner_timer* b = nullptr;
  Custom_Interstitial* in = nullptr;
  build([&](Runtime& rt) {
    b = &buildInHouseBanner(rt, screenObject(rt), BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner);
    in = &buildInHouseInterstitial(rt, 30);
  });
  custom_banner_timer& banner = *b;
  Custom_Interstitial& inst = *in;
  // The banner is hidden first, and again at the end of each round, so that seeing it after a
  // close can only be the work of that close.
  AdManager::On_Hide_Custom_Banner.invoke();
  ASSERT_FALSE(face(banner).activeSelf());
  const PackagedPromotions& packaged = packagedPromotions(store_);
  std::set<std::string> linksShown;
  for (int i = 0; i < 30; ++i) {
    AdManager::On_Show_Custom_Interstitial.invoke();
    ASSERT_TRUE(inst.inst_bg->gameObject().activeSelf());
    EXPECT_TRUE(Custom_Interstitial::custom_ins_started);
    // The picture on screen and the link a tap opens belong together.
    bool matched = false;
    // Finds the slot whose picture is on screen and compares the link at the same index. If no
    // packaged picture matches, matched stays false and the round fails.
    for (int n = 1; n <= 5; ++n)
      if (inst.shownPicture() == packagedPromotionPictures()[n].get()) matched = inst.SelectedLink == packaged.pictureLinks[n];
    EXPECT_TRUE(matched);
    linksShown.insert(inst.SelectedLink);
    ASSERT_TRUE(tapByName(rt(), "CloseButton"));
    frames(1);
    EXPECT_FALSE(inst.inst_bg->gameObject().activeSelf());
    EXPECT_TRUE(face(banner).activeSelf()) << "closing asks for the in-house banner again";
    AdManager::On_Hide_Custom_Banner.invoke();
  }
  // Four of the five are enough, so a run of 30 showings that happens to miss one picture does not
  // fail the test.
  EXPECT_GE(linksShown.size(), 4u) << "all five promotions take turns";
}

TEST_F(InHouseAdsTest, ABrokenPackagedPromotionShowsNoEmptyAdAndCrashesNothing) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
  } cases[] = {
      {"no folder", [](const std::filesystem::path& dir) { std::filesystem::remove_all(dir); }},
      {"no pictures", [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir / "icons.jpg");
         for (int n = 1; n <= 5; ++n) std::filesystem::remove(dir / promotionPictureFile(n));
       }},
      {"a short list and a PNG sheet", [](const std::filesystem::path& dir) {
         std::ofstream(dir / "games.txt", std::ios::trunc) << "com.a.b,Only One,";
         std::ofstream(dir / "icons.jpg", std::ios::trunc | std::ios::binary) << "\x89PNG\r\n\x1a\n";
       }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // A plain copy takes the files directly inside promo and no subfolders. Each case spoils its
    // own copy, and the shipped data stays untouched.
    std::filesystem::copy(std::filesystem::path(RL_DATA_DIR) / "promo", dir.path() / "promo");
    c.spoil(dir.path() / "promo");
    // Must follow the spoiling and come before the screen is built: it drops what was read earlier
    // and names the folder to read from next.
    forgetPackagedPromotions(dir.path() / "promo");
    log::Capture capture;
    const ThreeAds ads = buildThreeAds(BANNERTYPE::PauseBanner);
    // PauseBanner is a type with a periodic check, and 100 frames cover two of them, so this also
    // shows that a later check does not bring up an empty banner.
    frames(100);
    EXPECT_FALSE(face(*ads.banner).activeSelf()) << c.name << ": no empty banner";
    EXPECT_FALSE(ads.icon->gameObject().activeSelf()) << c.name << ": no empty icon square";
    AdManager::On_Show_Custom_Interstitial.invoke();
    EXPECT_FALSE(ads.interstitial->inst_bg->gameObject().activeSelf()) << c.name << ": no empty interstitial";
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started) << c.name;
    EXPECT_FALSE(capture.warnings().empty()) << c.name << ": the fault is said";
  }
}

TEST_F(InHouseAdsTest, TheLoadingScreenStopsItsBannerCheckOnceTheLoadIsThreeQuartersDone) {
  GameObject* loading = nullptr;
  build([&loading](Runtime& rt) {
    // An empty scene to load into; its name becoming the active one is what ends the loop below.
    rt.registerScene("target", [](Runtime&) {});
    loading = &buildLoadingScreen(rt);
  });
  loading->setActive(true);
  frames(1);
  loading->sendMessage(msg::meta::start_loading, std::string("target"), SendOptions::RequireReceiver);
  BannerHandlerScript& check = *loading->getComponent<BannerHandlerScript>();
  Image& bar = *loading->getComponent<loading_text>()->loading_bar;
  ASSERT_TRUE(face(*loading->getComponentInChildren<custom_banner_timer>()).activeSelf()) << "the screen shows a banner";
  bool checkedEarly = false, stoppedLate = false;
  for (int f = 0; f < 120 && rt().activeSceneName() != "target"; ++f) {
    frames(1);
    // Once the target scene is active the loading screen's objects may be gone, so check and bar
    // must not be read any more.
    if (rt().activeSceneName() == "target") break;
    if (bar.fillAmount() < 0.75f) checkedEarly = check.CanDoCHeck || checkedEarly;
    if (bar.fillAmount() < 0.75f) EXPECT_TRUE(check.CanDoCHeck) << "at " << bar.fillAmount();
    if (bar.fillAmount() >= 0.75f) {
      EXPECT_FALSE(check.CanDoCHeck) << "at " << bar.fillAmount();
      stoppedLate = true;
    }
  }
  // These two flags prove that frames from both sides of the 0.75 mark were seen; without them a
  // load that jumped past one side would pass unchecked.
  EXPECT_TRUE(checkedEarly);
  EXPECT_TRUE(stoppedLate);
  EXPECT_EQ(rt().activeSceneName(), "target");
}

// Needs no runtime: it runs the validator on folders on disk, first the shipped one and then
// copies with a single file replaced each time.
TEST(PromotionAssetsTest, ValidateNamesEachBrokenPackagedFile) {
  const std::filesystem::path shipped = std::filesystem::path(RL_DATA_DIR);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(promotionAssetFaults(shipped).empty()) << promotionAssetFaults(shipped).front();
  struct Case {
    const char* file;
    std::string content;
    const char* named;
  } cases[] = {
      {"games.txt", "com.a.b,Name,com.c.d,Other", "games.txt"},
      {"games.txt", std::string(40, ',') + "ABC,DEF", "games.txt"},
      {"icons.jpg", encodeJpeg(256, 256, std::vector<uint8_t>(256 * 256 * 4, 9)), "icons.jpg"},
      {"icons.jpg", "\x89PNG\r\n\x1a\n0000", "icons.jpg"},
      {"interstitial3.jpg", "", "interstitial3.jpg"},
      {"interstitial5.jpg", "GIF89a....", "interstitial5.jpg"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::filesystem::copy(shipped / "promo", dir.path() / "promo");
    std::ofstream(dir.path() / "promo" / c.file, std::ios::binary | std::ios::trunc) << c.content;
    const auto faults = promotionAssetFaults(dir.path());
    // Exactly one fault is expected, so a broken file must be reported once and must not draw
    // complaints about its intact neighbours.
    ASSERT_EQ(faults.size(), 1u) << c.file;
    EXPECT_NE(faults[0].find(c.named), std::string::npos) << faults[0];
  }
  TempDir empty;
  // The temporary folder has no promo folder at all, and each absent file still counts for itself:
  // 1 + 1 + 5 = 7.
  EXPECT_EQ(promotionAssetFaults(empty.path()).size(), 7u) << "the list, the sheet and five pictures";
}

}  // namespace
}  // namespace rl::test
