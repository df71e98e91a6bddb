#pragma once
// The first scene's timed loading bar: fills over `timeToLoad` seconds from when it is
// shown, then lets the preloaded main menu in.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Image;
class preloadingscene;

class fake_loading : public Component {
 public:
  float timeToLoad = 5.0f;  // once shown: the time elapsed
  Ref<Image> buttonToLoad;
  bool canRun = true;
  float originalTime = 0.0f;
  Ref<preloadingscene> preloadingscene_script;

  void OnEnable() override;
  void Update() override;
};

}  // namespace rl
