#pragma once
// The loading screen every scene carries: whoever wants another scene shows it and sends
// "start_loading" with the scene's name ("start_loading_loaded" plays the running scene
// again). It loads the scene in the background, shows the progress on its bar, puts the
// banner away near the end and switches over once the load has been held at 0.9 for 15
// frames. A scene this build doesn't have is refused with a message and the screen goes
// away, so the player stays where he was instead of facing a loading screen that never ends.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>

namespace rl {

class GameObject;
class Image;
class SceneLoad;
class Text;

class loading_text : public Component {
 public:
  Ref<Image> loading_bar;
  int changer = 0;  // text animation: goes up every 8 frames
  int looper = 0;

 private:
  std::size_t shownDots_ = 0;

 public:
  bool loaded = false;
  bool next_pressed = false;
  int counter = 0;  // frames shown at 98 %; kept between loads
  Ref<GameObject> ads_obj;
  // The animated caption ("LOADING", then one to three dots) and the percentage; optional.
  Ref<Text> caption;
  Ref<Text> percent;

  void OnEnable() override;
  void Update() override;

  void start_loading(std::string scene);
  void start_loading_loaded();
  void onlick_next_pressed();
  void Hide_Banner();

  // The scene last asked for (whether or not it could be loaded).
  const std::string& requested() const { return requested_; }

  RL_MESSAGES(loading_text, {msg::meta::start_loading, &loading_text::start_loading},
              {msg::meta::start_loading_loaded, &loading_text::start_loading_loaded},
              {msg::meta::onlick_next_pressed, &loading_text::onlick_next_pressed},
              {msg::meta::Hide_Banner, &loading_text::Hide_Banner})

 private:
  Sequence loadSequence(std::string scene);
  void showFill(float fill);

  std::string requested_;
  std::shared_ptr<SceneLoad> load_;
};

}  // namespace rl
