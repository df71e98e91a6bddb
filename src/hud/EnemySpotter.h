#pragma once
// Decides which soldiers the player has spotted, and switches their HUD markers on: a
// soldier is spotted once his head has been on screen with nothing solid between it and
// the player's eye, or once he has shot the player (the hit's source gives him away). A
// spotted soldier stays marked until he falls. The markers are the NavigationMarker on
// each enemy's head, off until then; a NavigationMarkerView draws the switched-on ones.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace rl {

class Camera;
class DamageIndicator;
class NavigationMarker;

class EnemySpotter : public Component {
 public:
  // Farther than this a soldier is not picked out, on screen or not (metres).
  float spotRange = 650.0f;
  // How near a hit's source must be to a soldier's head to give him away (metres).
  float shooterRadius = 4.0f;
  // The view to spot from; the main camera when empty.
  Ref<Camera> view;
  // Hits the player took, with their sources.
  Ref<DamageIndicator> hits;

  // Whether this marker's soldier is marked now.
  static bool spotted(const NavigationMarker& marker);

  void Update() override;

 private:
  bool inSight(const Camera& camera, const Vec3& head, const GameObject& soldier) const;
  void markShooters();
  // The soldiers' markers, on or off, that have woken in this scene's runtime, in the
  // order they woke (kept by the markers themselves: the scene is never searched).
  const std::vector<Ref<NavigationMarker>>& markers();
  std::vector<const GameObject*> seen_;  // the hits' arcs already looked at
  std::vector<Ref<NavigationMarker>> markers_;
};

}  // namespace rl
