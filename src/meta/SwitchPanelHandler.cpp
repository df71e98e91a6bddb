#include "meta/SwitchPanelHandler.h"

namespace rl {

void SwitchPanelHandler::OffThisPanel() { gameObject().setActive(false); }

void SwitchPanelHandler::OffThis() {
  pane().setActive(false);
  // The pane may be this object: then OnDisable has already put the crosshair back.
  if (isActiveAndEnabled()) refreshCrosshair();
}

void SwitchPanelHandler::refreshCrosshair() {
  if (crosshair) crosshair->setEnabled(!pane().activeInHierarchy());
}

void SwitchPanelHandler::OnDisable() {
  // Going away with our own object (or under the pane) takes the pane with us; a separate
  // pane still up keeps the crosshair off until it is hidden too.
  if (!crosshair) return;
  GameObject& p = pane();
  if (&p == &gameObject() || !p.activeInHierarchy()) crosshair->setEnabled(true);
}

}  // namespace rl
