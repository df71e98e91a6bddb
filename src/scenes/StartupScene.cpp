/*
 * Builds the opening scene in one pass: the long-lived services first, then the canvas, then the
 * controller that ties them together. The config is read before anything else, because its
 * settings feed the objects made after it. A consent dialog and a loading bar that starts hidden
 * share the canvas, and preloadingscene gets pointers to both. A tap on either consent button
 * reaches that component as a message carrying 1 or 0, and the bar holds a reference back to it.
 */
#include "scenes/StartupScene.h"
#include "common/Language_Changer_Manager.h"

#include "audio/AudioPause.h"
#include "ads/AdManager.h"
#include "ads/AdsSettings.h"
#include "ads/Analytics.h"
#include "ads/Get_Data_From_Server.h"
#include "ads/read_date.h"
#include "audio/play_fx.h"
#include "meta/LoadingTips.h"
#include "meta/Messages.h"
#include "meta/StartupSettings.h"
#include "meta/fake_loading.h"
#include "meta/preloadingscene.h"
#include "meta/show_random_texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/ScreenKit.h"

namespace rl {

using namespace screen;

void buildStartupScene(Runtime& rt) {
  const StartupSettings settings = loadStartupSettings(dataDirectory() / "config.json");
  // The translation table, kept from here on; a development build shows missing keys.
  Language_Changer_Manager::developmentBuild = Language_Changer_Manager::developmentBuild || settings.developmentBuild;
  // The development flag is raised before this call, so the manager can find it set from the
  // start. It is OR-ed in, so a config without it can't clear a flag that is already on.
  Language_Changer_Manager::ensure(rt);

  GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>().backgroundColor = {0.03f, 0.04f, 0.06f, 1.0f};
  cam.addComponent<play_fx>().useGeneratedClips();
  AudioPause::govern(cam, false);

  GameObject& ads = AdManager::ensure(rt).gameObject();
  // The remote ad level and the promotion downloads start with the first scene and live
  // on the ads object for the whole run.
  if (!ads.getComponent<Get_Data_From_Server>()) ads.addComponent<Get_Data_From_Server>();
  // The ads object outlives the scene, so a second build finds the component in place and adds no
  // duplicate.
  if (!ads.getComponent<Ads_Count_Analytics>()) ads.addComponent<Ads_Count_Analytics>();
  AnalyticsHandler::ensure(rt);
  // The address and the flag are set just when the component is first added; if it is already
  // there, a changed config is not applied to it.
  if (!ads.getComponent<read_date>()) {
    auto& remoteLevel = ads.addComponent<read_date>();
    remoteLevel.configUrl = loadAdsSettings(dataDirectory() / "config.json").remoteConfigUrl;
    remoteLevel.developmentBuild = settings.developmentBuild;
  }

  GameObject& root = canvas(rt, "StartupCanvas", 10);
  paint(stretched(rt, "Backdrop", root.transform()), {0.03f, 0.04f, 0.06f, 1.0f}, false);
  label(element(rt, "Title", root.transform(), {0.5f, 0.3f}, {0, 0}, {1000, 120}), "RIDGELINE", 110,
        TextAlign::Center, kGold);
  label(element(rt, "Subtitle", root.transform(), {0.5f, 0.3f}, {0, 86}, {1000, 50}), "SNIPER OPERATIONS",
        34, TextAlign::Center, kMuted);

  // The timed bar, shown once consent is known.
  GameObject& loading = stretched(rt, "LoadingPanel", root.transform());
  labelKey(element(rt, "Caption", loading.transform(), {0.5f, 0.62f}, {0, 0}, {600, 50}), "LOADING{}", "", 30,
        TextAlign::Center, kMuted);
  GameObject& track = element(rt, "Bar", loading.transform(), {0.5f, 0.62f}, {0, 44}, {600, 18});
  paint(track, {1, 1, 1, 0.12f}, false);
  // The fill is stretched over its track, so it starts at full width; fake_loading gets it below
  // as the image to work on.
  Image& fill = paint(stretched(rt, "Fill", track.transform()), kGold, false);
  GameObject& tip = element(rt, "Tip", loading.transform(), {0.5f, 0.82f}, {0, 0}, {900, 80});
  label(tip, "", 26, TextAlign::Center, kMuted);
  tip.addComponent<show_random_texts>().texts = loadLoadingTips(dataDirectory() / "tips.json");

  // The consent question, asked once.
  Card dialog = card(rt, "ConsentDialog", root.transform(), {760, 430}, kBlue, "YOUR PRIVACY");
  Text& question = label(
      element(rt, "Message", dialog.body->transform(), {0.5f, 0.0f}, {0, 160}, {660, 120}),
      "Ridgeline is free with ads. May our ad partner use data from this device to show you ads "
      "that suit you? You get ads either way.",
      27, TextAlign::Center, kMuted);
  question.wrap = true;
  // The buttons are 300 wide and sit 170 to either side of the middle, which leaves a gap of 40
  // between them.
  Button& agree = button(rt, "AgreeButton", dialog.body->transform(), {0.5f, 1.0f}, {170, -34}, {300, 80},
                         kGreen, "YES, SUITED ADS", 28, false, {0.5f, 1.0f});
  Button& decline = button(rt, "DeclineButton", dialog.body->transform(), {0.5f, 1.0f}, {-170, -34},
                           {300, 80}, kGrey, "NO, THANKS", 28, false, {0.5f, 1.0f});

  GameObject& controller = rt.createObject("Startup");
  preloadingscene& startup = controller.addComponent<preloadingscene>();
  // This flag is static, shared by every instance, and is OR-ed for the same reason as the
  // language manager's.
  preloadingscene::developmentBuild = preloadingscene::developmentBuild || settings.developmentBuild;
  startup.doNotIncreaseCoins = settings.doNotIncreaseCoins;
  startup.can_show_direct_rate_us = settings.can_show_direct_rate_us;
  startup.ads_obj = &ads;
  startup.loading_panel = &loading;
  startup.dialog = dialog.root;
  Ref<preloadingscene> ref(&startup);
  // Both buttons share one listener body and differ in the answer, 1 for agree and 0 for decline.
  // The init-capture copies the answer out of the loop's binding, so it is still there when the
  // tap comes.
  for (auto [b, answer] : {std::pair{&agree, 1}, std::pair{&decline, 0}})
    b->onClick.addListener([ref, answer = answer] {
      if (ref) ref->gameObject().sendMessage(msg::meta::yes_consent, answer, SendOptions::RequireReceiver);
    });

  fake_loading& bar = loading.addComponent<fake_loading>();
  bar.buttonToLoad = &fill;
  bar.preloadingscene_script = ref;
  // Hidden once the bar is wired. The controller was given the panel's pointer above, so it can
  // still reach it while it is off.
  loading.setActive(false);

  // A save in trouble (read-only, locked, full disk, set aside) is told on the first screen.
  if (const std::string& notice = prefs().notice(); !notice.empty()) {
    // An empty notice makes no plate at all. Wrapping lets a long message break over lines within
    // the 1200 by 70 plate.
    GameObject& plate = element(rt, "SaveNotice", root.transform(), {0.5f, 0.95f}, {0, 0}, {1200, 70});
    paint(plate, kPlate, false);
    label(stretched(rt, "Text", plate.transform()), notice, 24, TextAlign::Center, kOrange).wrap = true;
  }
}

void registerStartupScene(Runtime& runtime) { runtime.registerScene(kStartupScene, buildStartupScene); }

}  // namespace rl
