#pragma once
// The soldiers riding on a vehicle: they board at its first frame (before its health
// takes the roll of them), ride holding fire, and get down beside it once it halts where
// its gun bears on the player, to fight on foot. Riders are no soldiers of the wave
// system's count: their deaths are not reported to it. A vehicle destroyed with them
// aboard takes them with it (its health strikes them off the NPC roster first).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class CharacterDamage;
class VehicleDriver;

class VehicleRiders : public Component {
 public:
  std::string riderPrefab;
  std::vector<Vec3> seats;   // where they stand, in the vehicle's own space
  float getDownBeside = 3.0f;  // metres out from the seat's side of the hull

  void Start() override;
  void Update() override;

  const std::vector<Ref<CharacterDamage>>& riders() const { return riders_; }
  bool dismounted() const { return dismounted_; }
  void dismount();

 private:
  std::vector<Ref<CharacterDamage>> riders_;
  bool dismounted_ = false;
};

}  // namespace rl
