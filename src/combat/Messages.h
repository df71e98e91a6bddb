#pragma once
// The messages answered here (the weapons, the soldiers' damage and their animation), each declared
// once: the constant carries the name scene data uses and the type of its argument. Any game folder
// may include this header to send them; it holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::combat {

// CharacterDamage
inline constexpr Message<> DieWithAirStrike{"DieWithAirStrike"};
inline constexpr Message<> Die{"Die"};

// DummyMagHadler (sent by the weapon's reload clip)
inline constexpr Message<> OnDummyMag{"OnDummyMag"};
inline constexpr Message<> OffDummyMag{"OffDummyMag"};

// EnemyAnimationController
inline constexpr Message<> DisableAnimator{"DisableAnimator"};

// WeaponBehavior
inline constexpr Message<bool> CancelWeaponPull{"CancelWeaponPull"};
inline constexpr Message<> ChangeParentZoomThings{"ChangeParentZoomThings"};
inline constexpr Message<> Fire{"Fire"};
inline constexpr Message<> InitializeWeapon{"InitializeWeapon"};

}  // namespace rl::msg::combat
