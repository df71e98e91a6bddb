/*
 * A hit sets the overlay's alpha through FadeIn, Update decays it frame by frame, and both hand
 * the colour to apply, which paints the overlay image and the splatter on show.
 */
#include "hud/PainFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <functional>

namespace rl {

void PainFade::Start() {
  if (!painImageComponent) painImageComponent = gameObject().getComponent<Image>();
  apply();
}

void PainFade::FadeIn(float fadeLength) {
  // Tests the alpha left from the last hit, so it must run before color_ is overwritten below.
  if (color_.a < kNewSplatterBelow && !BloodImages.empty()) {
    if (auto i = Random::index(BloodImages.size())) showing_ = static_cast<int>(*i);
    for (std::size_t k = 0; k < BloodImages.size(); ++k)
      if (GameObject* o = BloodImages[k].get()) o->setActive(static_cast<int>(k) == showing_);
  }
  color_ = {1.0f, 1.0f, 1.0f, std::clamp(fadeLength, 0.0f, 1.0f)};
  apply();
}

void PainFade::Update() {
  if (color_.a <= 0.0f) return;
  // With delay 10 and a 0.016 s frame, t is 0.16 and alpha 1 drops to 0.84. The clamp keeps a long
  // frame from overshooting below zero.
  const float t = std::clamp(delay * runtime().time().deltaTime(), 0.0f, 1.0f);
  color_.a += (0.0f - color_.a) * t;
  // A proportional fade never quite reaches zero; snapping lets the early return take over, after
  // this last apply has cleared the tint.
  if (color_.a < 0.002f) color_.a = 0.0f;
  apply();
}

void PainFade::apply() {
  if (Image* image = painImageComponent.get()) image->color = color_;
  if (showing_ < 0 || showing_ >= static_cast<int>(BloodImages.size())) return;
  GameObject* splatter = BloodImages[static_cast<std::size_t>(showing_)].get();
  if (!splatter) return;
  // A std::function so that the lambda can call itself down the whole child tree.
  std::function<void(GameObject&)> tint = [&](GameObject& o) {
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get())) g->setTint(color_);
    for (Transform* child : o.transform().children()) tint(child->gameObject());
  };
  tint(*splatter);
}

}  // namespace rl
