/*
 * Walks the object tree of each slot and swaps placeholder texts for the slot's index, once for
 * the open list and once for the locked one, so a slot has the same number in both.
 */
#include "meta/GiveLevelNo.h"

#include "meta/level_selection_locking.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rl {

namespace {
void numberPlaceholders(Transform& t, int number) {
  // Once slot 5 reads "5" it no longer matches, so showing the page again changes nothing.
  if (auto* text = t.gameObject().getComponent<Text>(); text && text->text == "1")
    text->text = std::to_string(number);
  for (Transform* child : t.children()) numberPlaceholders(*child, number);
}

void numberSlots(const std::vector<Ref<GameObject>>& slots, int& counter) {
  counter = 1;
  for (std::size_t i = 1; i < slots.size(); ++i) {
    if (slots[i]) numberPlaceholders(slots[i]->transform(), counter);
    // Counts empty slots too, which keeps the number equal to the index.
    ++counter;
  }
}
}  // namespace

void GiveLevelNo::OnEnable() {
  if (!LockUnLock) return;
  numberSlots(LockUnLock->unlocked_levels, count);
  numberSlots(LockUnLock->locked_levels, count);
}

}  // namespace rl
