#pragma once
// The root of a screen-space interface. Elements are laid out in a reference resolution
// and scaled to the real screen: the scale blends the width ratio and the height ratio
// (geometrically) by matchWidthOrHeight, 0 = follow width, 1 = follow height.
// A canvas always covers the whole screen, wherever it sits in the hierarchy.
#include "platform/core/Component.h"
#include "platform/ui/ScreenRect.h"

namespace rl {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  // Higher sort orders draw on top and are hit first.
  int sortOrder = 0;
  // A canvas that follows the player's interface scale (the mission's HUD) grows or
  // shrinks by `interfaceScale` on top of its fit to the screen.
  bool followsInterfaceScale = false;
  static inline float interfaceScale = 1.0f;

  float scaleFactor() const;
  ScreenRect screenRect() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace rl
