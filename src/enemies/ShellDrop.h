#pragma once
// A shell coming down: it falls straight, gathering speed, for a set height and bursts
// there with the scene's explosion (fire, smoke, flash, boom, a shake near the player).
// It does no damage: the bombardment is the battle beyond the player's, seen and heard.
#include "platform/core/Component.h"

#include <string>

namespace rl {

class ShellDrop : public Component {
 public:
  float fall = 40.0f;        // how far it comes down before it bursts
  float startSpeed = 30.0f;  // m/s as it appears
  float gravity = 9.81f;
  // What the burst throws up where it lands (a column of dust and smoke seen from the
  // posts): its particle systems put out `burstParticles` each at once; it goes after
  // `burstSeconds`.
  std::string burstPrefab;
  int burstParticles = 40;
  float burstSeconds = 8.0f;

  void Update() override;
  bool burst() const { return burst_; }
  float fallen() const { return fallen_; }

 private:
  float speed_ = -1.0f;
  float fallen_ = 0.0f;
  bool burst_ = false;
};

}  // namespace rl
