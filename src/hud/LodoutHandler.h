#pragma once
// The loadout panel of a team battle: shown as the player (re)spawns, it offers the weapon
// sets for a few seconds. A tap picks one (saved at once, its weapon buttons shown on the
// HUD); when the time is up the panel closes and the rack takes the chosen set's first
// weapon. A choice does not restart the time.
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <optional>
#include <vector>

namespace rl {

class GameObject;
class Image;
class InGameGUI;
class WeaponRack;

class LodoutHandler : public Component {
 public:
  // How a loadout button looks, chosen or not: a picture (shown at its own size) or a colour.
  struct Look {
    std::optional<Sprite> sprite;
    Vec4 color{1.0f};
  };

  bool PlayerCanGetDamage = true;  // false while the panel is open
  float TimerForLoadOut = 3.0f;
  std::vector<Ref<GameObject>> PanelsOfLoadOut;  // one per loadout: its weapons
  std::vector<Ref<GameObject>> LoadOutButtons;   // one per loadout, each with an image
  Look SelectedImage, DeSelectedImage;
  Ref<InGameGUI> InGameGuiScript;
  Ref<WeaponRack> PlayerWeaponScript;
  // Runs down from full to empty while the panel is open (optional).
  Ref<Image> timerFill;

  void OnLoadOutsPanels(int index);
  void OFFLoadOut();
  float secondsLeft() const { return left_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  RL_MESSAGES(LodoutHandler, {msg::hud::OnLoadOutsPanels, &LodoutHandler::OnLoadOutsPanels},
              {msg::hud::OFFLoadOut, &LodoutHandler::OFFLoadOut})

 private:
  int saved() const;
  float left_ = 0.0f;
};

}  // namespace rl
