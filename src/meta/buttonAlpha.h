#pragma once
// A menu button that is invisible until pressed: its image shows fully only while a
// finger is down on it, so the picture behind reads as the button.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

namespace rl {

class buttonAlpha : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  // The image to light; the Image on the same object when not set.
  Ref<Image> image;

  static constexpr Vec4 kReleased{1.0f, 1.0f, 1.0f, 0.0f};
  static constexpr Vec4 kPressed{1.0f, 1.0f, 1.0f, 1.0f};

  void OnEnable() override { paint(kReleased); }
  void onPointerDown(const PointerEvent&) override { paint(kPressed); }
  void onPointerUp(const PointerEvent&) override { paint(kReleased); }

 private:
  void paint(const Vec4& colour);
  bool warned_ = false;
};

}  // namespace rl
