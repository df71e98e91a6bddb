/*
 * Enabling the object sets the caption from the wave system's next module and starts a countdown
 * in unscaled time; when that runs out the object switches itself off, and enabling it again
 * restarts both.
 */
#include "hud/SwitcherBanner.h"

#include "common/WeaponTypes.h"
#include "level/EnemyWaveSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace rl {

std::string SwitcherBanner::captionFor(WeaponTypes module) {
  switch (module) {
    case WeaponTypes::Sniper:
      return "NEW SNIPER POSITION";
    case WeaponTypes::Gunner:
      return "MAN THE MACHINE GUN";
    case WeaponTypes::Assault:
      return "ASSAULT: MOVE IN";
  }
  return "NEW POSITION";
}

void SwitcherBanner::OnEnable() {
  // Set before the caption check, so a banner without a caption still times out.
  remaining_ = shownFor;
  if (!caption) return;
  auto next = waves ? waves->switchingTo() : std::nullopt;
  caption->text = next ? captionFor(*next) : std::string("NEW POSITION");
}

void SwitcherBanner::Update() {
  remaining_ -= runtime().time().unscaledDeltaTime();
  if (remaining_ <= 0.0) gameObject().setActive(false);
}

}  // namespace rl
