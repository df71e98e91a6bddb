#pragma once
// Dresses the scope view's stock in the finish of the rifle in hand (its skin included)
// each time the scope opens. Lives on the scope overlay's object, which the player body
// shows when the scope opens.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class ScopeOverlay;
class WeaponRack;

class ScopeRifleFinish : public Component {
 public:
  Ref<ScopeOverlay> scope;
  Ref<WeaponRack> rack;

  void OnEnable() override { dress(); }
  // Copies the held weapon's stock finish onto the scope view; a weapon without a stock
  // leaves the stock out.
  void dress();
};

// Puts a ScopeRifleFinish on the overlay's object for the rack's weapons.
void dressScopeWithHeldRifle(ScopeOverlay& scope, WeaponRack& rack);

}  // namespace rl
