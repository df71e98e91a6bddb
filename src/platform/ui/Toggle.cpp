/*
 * Changes the switch's state and keeps its graphic and its group in step; a click and setIsOn both
 * end in setIsOnWithoutNotify.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace rl {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  // Set before the group is told: the others are switched off through setIsOn, and their
  // listeners, which run during that call, may already ask for this state.
  isOn_ = on;
  refreshGraphic();
  if (on)
    if (ToggleGroup* g = group_.get()) g->notifyOn(*this);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->remove(*this);
  group_ = group;
  if (group) {
    group->add(*this);
    // A toggle that joins while on switches off whichever was on before it.
    if (isOn_) group->notifyOn(*this);
  }
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (!interactable) return;
  ToggleGroup* g = group_.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

void Toggle::refreshGraphic() {
  if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace rl
