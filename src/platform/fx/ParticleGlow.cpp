/*
 * Sets a light's intensity each frame from the number of live particles, less a flicker, and
 * switches the light off at zero.
 */
#include "platform/fx/ParticleGlow.h"

#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {

void ParticleGlow::Update() {
  Light* l = light.get();
  if (!l) return;
  const ParticleSystem* p = source.get();
  const float alive = p ? static_cast<float>(p->particleCount()) : 0.0f;
  // With fullAt at 100, 50 particles give 0.5; a fullAt of zero or less makes a single particle
  // count as full.
  const float share = fullAt > 0.0f ? std::clamp(alive / fullAt, 0.0f, 1.0f) : (alive > 0.0f ? 1.0f : 0.0f);
  if (share <= 0.0f) {
    if (l->enabled()) l->setEnabled(false);
    return;
  }
  // Two sines out of step read as a flame's unsteady light, not a blink.
  const float t = static_cast<float>(runtime().time().time());
  // The result stays within 0 to 1, so a flicker of 0.3 leaves at least 70 % of the intensity.
  const float wobble = 0.5f + 0.5f * std::sin(t * 31.0f) * std::sin(t * 17.3f + 1.1f);
  l->intensity = maxIntensity * share * (1.0f - std::clamp(flicker, 0.0f, 1.0f) * wobble);
  if (!l->enabled()) l->setEnabled(true);
}

}  // namespace rl
