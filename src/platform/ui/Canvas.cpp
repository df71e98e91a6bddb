/*
 * Computes the scale from the reference resolution to the screen, and registers the canvas with
 * UiSystem for as long as it is enabled.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // At least one pixel, since log2 of zero would be minus infinity.
  float w = static_cast<float>(std::max(Screen::width, 1));
  float h = static_cast<float>(std::max(Screen::height, 1));
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps the scale the same whether the screen grows wider or taller.
  float logWidth = std::log2(w / referenceResolution.x);
  float logHeight = std::log2(h / referenceResolution.y);
  // With a 1280x720 reference, a 2560x720 screen and match 0.5, the logs are 1 and 0, so the fit
  // is 2^0.5, about 1.41.
  const float fit = std::exp2(logWidth + (logHeight - logWidth) * match);
  if (!followsInterfaceScale) return fit;
  // Tested first because clamp would let a NaN through.
  const float player = std::isfinite(interfaceScale) ? std::clamp(interfaceScale, 0.5f, 2.0f) : 1.0f;
  return fit * player;
}

ScreenRect Canvas::screenRect() const {
  return {{0.0f, 0.0f}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
}

void Canvas::OnEnable() { runtime().system<UiSystem>().addCanvas(*this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = runtime().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace rl
