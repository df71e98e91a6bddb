#pragma once
// The very first mission's intro: a camera flight that sweeps over the battlefield and
// comes down to the sniper post the player is about to take. It lasts as long as the
// level starter holds the mission back (game time) and looks ahead at the map as it goes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class SmoothPath;
class game_starter;

class IntroFlight : public Component {
 public:
  Ref<game_starter> starter;
  Ref<SmoothPath> path;
  float duration = 27.0f;  // game seconds from the tap to the start of play
  Vec3 focus{0.0f};        // what the camera keeps in view (the middle of the map)

  float progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }

  void OnEnable() override;
  void Update() override;

 private:
  void buildPath();
  void placeAt(float t);
  float elapsed_ = 0.0f;
};

}  // namespace rl
