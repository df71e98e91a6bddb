/*
 * Holds references to toggles and, when one reports itself on, switches the others off through
 * setIsOn, so their listeners hear of it.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace rl {

void ToggleGroup::add(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::notifyOn(Toggle& toggle) {
  // Loops over a copy because setIsOn(false) runs listeners, which may add or remove toggles and
  // so invalidate iterators into toggles_.
  for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles_))
    if (t && t.get() != &toggle && t->isOn()) t->setIsOn(false);
}

bool ToggleGroup::anyOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) return t.get();
  return nullptr;
}

}  // namespace rl
