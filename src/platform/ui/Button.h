#pragma once
// A pressable element: tints its target image by state and calls onClick when a finger
// goes down and comes up on it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

#include <set>

namespace rl {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  // The image the tints go on; the Image on the same object when not set.
  Ref<Image> targetGraphic;
  Vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool isPressed() const { return !fingers_.empty(); }

  void OnEnable() override { refreshTint(); }
  void OnDisable() override;

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;

 private:
  void refreshTint();
  Image* target();

  bool interactable_ = true;
  std::set<int> fingers_;
};

}  // namespace rl
