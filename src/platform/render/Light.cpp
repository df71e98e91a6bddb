/*
 * Lists a light with the renderer while it is enabled; registered_ keeps a disable followed by a
 * destroy from removing it twice.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

namespace rl {

void Light::OnEnable() {
  runtime().system<Renderer>().addLight(*this);
  registered_ = true;
}

void Light::OnDisable() {
  if (!registered_) return;
  if (auto* r = runtime().findSystem<Renderer>()) r->removeLight(*this);
  registered_ = false;
}

void Light::OnDestroy() { OnDisable(); }

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace rl
