#pragma once
// A light that burns with a particle system: its intensity follows how many particles are
// alive (full at `fullAt`), with a quick flicker, and it is switched off while none are.
// For fire that should light what is round it (a flame jet, a burning wreck).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class Light;
class ParticleSystem;

class ParticleGlow : public Component {
 public:
  Ref<ParticleSystem> source;
  Ref<Light> light;
  float fullAt = 100.0f;       // particles alive for the full intensity
  float maxIntensity = 2.0f;
  float flicker = 0.3f;        // the share of the intensity the flicker takes away at most

  void Update() override;
};

}  // namespace rl
