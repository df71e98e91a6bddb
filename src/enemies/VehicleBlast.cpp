/*
 * Sets off the blast at its own position and destroys itself, whether or not the scene has
 * effects.
 */
#include "enemies/VehicleBlast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ImpactEffects.h"

namespace rl {

void VehicleBlast::Start() {
  if (ImpactEffects* effects = ImpactEffects::find(runtime())) effects->explosionEffect(transform().position());
  runtime().destroy(gameObject());
}

}  // namespace rl
