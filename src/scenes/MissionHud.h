#pragma once
// The mission's screens as scene objects: the start panel with its tap to start, the
// gameplay canvas (kill counter, crosshair, the on-screen controls) and the result panel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class Button;
class Camera;
class GameObject;
class Runtime;
class Text;

// Shows a camera of its own while the start panel is up, looking the way the player's
// camera looks (the player's eye stays hidden until the tap to start).
class StartPanelView : public Component {
 public:
  Ref<GameObject> view;  // the backdrop camera's object
  Ref<Camera> source;    // the player's camera

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

struct MissionHud {
  Ref<GameObject> startPanel;
  Ref<Button> tapToStart;
  Ref<Text> briefing;
  Ref<GameObject> gamePlayCanvas;
  Ref<GameObject> controls;  // the on-screen controls (hidden during the death replay)
  Ref<GameObject> zoomButton;
  Ref<GameObject> fireButton;
  Ref<GameObject> reloadButton;
  Ref<GameObject> ammoReadout;  // parent of the ammunition text
  Ref<Text> killsText;
  Ref<GameObject> crosshair;
  Ref<GameObject> headShotBanner;
  Ref<GameObject> resultPanel;
  Ref<Text> resultTitle;
};

MissionHud buildMissionHud(Runtime& runtime, const std::string& title,
                           const std::string& objective);

}  // namespace rl
