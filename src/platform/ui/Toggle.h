/*
 * Holds a switch's state and flips it on a click; Start brings the graphic in line with the
 * initial state, and from then on the setters do.
 */
#pragma once
// An on/off switch. Its checkmark graphic is shown only while it is on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace rl {

class ToggleGroup;

class Toggle : public Component, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;
  bool interactable = true;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  // Silent only for this toggle: others in the group that it switches off do notify their
  // listeners.
  void setIsOnWithoutNotify(bool on);
  void setGroup(ToggleGroup* group);
  ToggleGroup* group() const;

  void Start() override { refreshGraphic(); }
  void OnDestroy() override;
  void onPointerClick(const PointerEvent& event) override;

 private:
  void refreshGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace rl
