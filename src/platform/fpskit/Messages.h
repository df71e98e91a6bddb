#pragma once
// The messages the kit answers (its props, pickups, soldiers and bodies) and the one it sends
// to an object the game hands it, each declared once: the constant carries the name scene data
// uses and the type of its argument. It holds nothing but names.
#include "platform/core/Message.h"

namespace rl::msg::fpskit {

// BodyRemover
inline constexpr Message<float> EnableWithStayTime{"EnableWithStayTime"};

// Everything that takes damage by name: BreakableProp, ExplosiveCharge, ExplosiveProp,
// FallingProp, LandMine, and the game's vehicles.
inline constexpr Message<float> ApplyDamage{"ApplyDamage"};

// DroppedWeapon
inline constexpr Message<float> DestroyAfter{"DestroyAfter"};

// NpcAgent
inline constexpr Message<> SwitchToRagdoll{"SwitchToRagdoll"};

// Sent by the player body to its pain overlay, with the fade length, on every damaging hit.
inline constexpr Message<float> FadeIn{"FadeIn"};

}  // namespace rl::msg::fpskit
