#pragma once
// Close buttons of the menu's pop-up panels. While the switch pane is up the crosshair
// image is switched off, so it never shows through the panel; it comes back as soon as
// the pane goes away, whoever hides it.
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace rl {

class SwitchPanelHandler : public Component {
 public:
  // The pane that hides the crosshair while shown; this object when not set.
  Ref<GameObject> OffSwitchPane;
  Ref<Image> crosshair;

  // Hides this handler's own object.
  void OffThisPanel();
  // Hides the switch pane.
  void OffThis();

  void OnEnable() override { refreshCrosshair(); }
  void Update() override { refreshCrosshair(); }
  void OnDisable() override;

  RL_MESSAGES(SwitchPanelHandler, {msg::meta::OffThisPanel, &SwitchPanelHandler::OffThisPanel},
              {msg::meta::OffThis, &SwitchPanelHandler::OffThis})

 private:
  GameObject& pane() const { return OffSwitchPane ? *OffSwitchPane : gameObject(); }
  void refreshCrosshair();
};

}  // namespace rl
