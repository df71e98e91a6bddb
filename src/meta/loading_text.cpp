/*
 * Animates a waiting caption every frame while a coroutine takes a background scene load to its
 * switch-over. A start request checks the scene name, clears the bar and starts the sequence,
 * which polls the load once a frame and releases it after a short hold. The sequence sets `loaded`
 * to end its own loop and OnEnable clears it, so the screen has to be enabled before the request
 * arrives.
 */
#include "meta/loading_text.h"
#include "common/Langauge_Changer_UI_Text.h"

#include "ads/AdManager.h"
#include "ads/BannerHandlerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoad.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace rl {

void loading_text::OnEnable() {
  loaded = false;
  if (!ads_obj) ads_obj = runtime().findWithTag(AdManager::kTag);
}

void loading_text::Update() {
  if (++looper > 7) {
    looper = 0;
    ++changer;
  }
  if (caption) {
    const std::size_t dots = static_cast<std::size_t>(changer % 4);
    // shownDots_ starts at 0, the same as the first dot count, so the second test gets the text
    // written on a caption that has no Langauge_Changer_UI_Text yet.
    if (dots != shownDots_ || !caption->gameObject().getComponent<Langauge_Changer_UI_Text>()) {
      shownDots_ = dots;
      Langauge_Changer_UI_Text::on(*caption).show("LOADING{}", std::string(dots, '.'));
    }
  }
}

void loading_text::showFill(float fill) {
  if (loading_bar) loading_bar->setFillAmount(fill);
  // Adding 0.5 before floor rounds to the nearest whole percent: 0.756 becomes 76.1 and shows 76
  // %.
  if (percent) percent->text = std::to_string(static_cast<int>(std::floor(fill * 100.0f + 0.5f))) + " %";
}

void loading_text::start_loading(std::string scene) {
  requested_ = scene;
  if (scene.empty() || !runtime().hasScene(scene)) {
    log::warn("loading: there is no scene \"{}\" in this build; staying in \"{}\"", scene,
              runtime().activeSceneName());
    gameObject().setActive(false);
    return;
  }
  if (!gameObject().activeInHierarchy()) gameObject().setActive(true);
  showFill(0.0f);
  startSequence("load", loadSequence(std::move(scene)));
}

void loading_text::start_loading_loaded() { start_loading(runtime().activeSceneName()); }

void loading_text::onlick_next_pressed() {
  if (loaded) next_pressed = true;
}

void loading_text::Hide_Banner() {
  if (!ads_obj) return;
  if (auto* ads = ads_obj->getComponent<AdManager>()) ads->HideBanner();
}

Sequence loading_text::loadSequence(std::string scene) {
  co_await NextFrame();
  load_ = runtime().loadSceneAsync(scene);
  if (!load_) co_return;
  load_->allowSceneActivation = false;
  co_await NextFrame();
  while (!load_->isDone() && !loaded) {
    const float progress = load_->progress();
    showFill(progress);
    if (progress >= 0.75f) {
      // Near the end the screen's banner check stops and the banner goes.
      if (auto* handler = gameObject().getComponent<BannerHandlerScript>()) handler->CanDoCHeck = false;
      Hide_Banner();
    }
    // A held load waits at exactly 0.9 until it is let through.
    if (progress == 0.9f) {
      // Starting from 0, fifteen frames show 98 % and the sixteenth lets the scene in. A later
      // load on the same object finds 15 here and goes through on its first frame at 0.9.
      if (counter > 14) {
        loaded = true;
        showFill(1.0f);
        load_->allowSceneActivation = true;
      } else {
        showFill(0.98f);
        ++counter;
      }
    }
    co_await NextFrame();
  }
}

}  // namespace rl
