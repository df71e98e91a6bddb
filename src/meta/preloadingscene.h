#pragma once
// The game's first scene: writes the first-run defaults, asks once whether ads may be
// personalised, starts the ad manager, and preloads the main menu behind the timed bar.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace rl {

class GameObject;
class SceneLoad;

class preloadingscene : public Component {
 public:
  static constexpr const char* kMenuScene = "main_menu";

  // Whether this is a development build (set from the command line or the start-up
  // settings before the first scene; it decides the test-mode switches below).
  static inline bool developmentBuild = false;
  // Read by the release-date check: it may skip its country condition.
  static inline bool ignore_country = false;

  bool can_show_direct_rate_us = false;
  bool can_ignour_country = false;
  bool doNotIncreaseCoins = false;
  bool doNotAlterDateChecker = false;
  Ref<GameObject> ads_obj;
  Ref<GameObject> loading_panel;
  Ref<GameObject> dialog;
  std::shared_ptr<SceneLoad> asyncOperation;
  Ref<GameObject> date_checker;
  int default_coins = 10;

  void Awake() override;
  void Start() override;

  // The consent dialog's buttons: 1 agree, 0 decline.
  void yes_consent(int answer);
  // Lets the preloaded main menu come in.
  void now_start();
  void start_loading();
  // "start_loading" by name carries the scene the loading screen goes on to; here the
  // start-up's own loading panel only shows, whatever the name.
  void start_loading_named(const std::string& scene);

  RL_MESSAGES(preloadingscene, {msg::meta::yes_consent, &preloadingscene::yes_consent},
              {msg::meta::now_start, &preloadingscene::now_start},
              {msg::meta::start_loading, &preloadingscene::start_loading_named})

 private:
  void consentKnown();
};

}  // namespace rl
