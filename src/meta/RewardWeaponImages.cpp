/*
 * Hides every weapon picture, then shows the one numbered num; a number out of range or an unset
 * entry leaves all hidden.
 */
#include "meta/RewardWeaponImages.h"

#include "platform/core/GameObject.h"

namespace rl {

void RewardWeaponImages::WeaponToOn(int num) {
  for (const auto& picture : WeaponsImage)
    if (picture) picture->setActive(false);
  if (num >= 0 && num < static_cast<int>(WeaponsImage.size()) && WeaponsImage[static_cast<std::size_t>(num)])
    WeaponsImage[static_cast<std::size_t>(num)]->setActive(true);
}

}  // namespace rl
