/*
 * Swaps which of a weapon's two magazine objects is visible; either may be unset and is then
 * skipped.
 */
#include "combat/DummyMagHadler.h"

#include "platform/core/GameObject.h"

namespace rl {

void DummyMagHadler::OnDummyMag() {
  if (MyDummyMag) MyDummyMag->setActive(true);
  if (MyMag) MyMag->setActive(false);
}

void DummyMagHadler::OffDummyMag() {
  if (MyDummyMag) MyDummyMag->setActive(false);
  if (MyMag) MyMag->setActive(true);
}

}  // namespace rl
