#include "platform/fx/ShieldEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

void ShieldEffect::Awake() {
  if (!shell) {
    GameObject& built = runtime().createObject("Shield", &transform());
    // The mesh has radius 1 so the object's scale is the shield's radius.
    material_ = Material::make(color, "Shield");
    material_->blend = true;
    material_->unlit = true;
    built.addComponent<MeshRenderer>(primitives::sphere(1.0f, 24, 16), material_);
    shell = &built;
  } else if (auto* renderer = shell->getComponent<MeshRenderer>()) {
    // Our own copy, so fading this shield doesn't fade every other user of the material.
    material_ = renderer->material ? std::make_shared<Material>(*renderer->material) : Material::make(color);
    material_->blend = true;
    renderer->material = material_;
  } else {
    log::warn("ShieldEffect on '{}': the shell has no MeshRenderer; only its scale will change", name());
  }
  target_ = startActive;
  visibility_ = startActive ? 1.0f : 0.0f;
  apply();
}

void ShieldEffect::setShieldActive(bool active) {
  if (active == target_ && !transitioning_) return;
  target_ = active;
  transitioning_ = true;
  if (!(transitionSeconds > 0.0f)) {
    visibility_ = active ? 1.0f : 0.0f;
    apply();
    finish();
    return;
  }
  apply();
}

void ShieldEffect::Update() {
  if (!transitioning_) return;
  float dt = useUnscaledTime ? runtime().time().unscaledDeltaTime() : runtime().time().deltaTime();
  float step = transitionSeconds > 0.0f ? dt / transitionSeconds : 1.0f;
  visibility_ = moveTowards(visibility_, target_ ? 1.0f : 0.0f, step);
  apply();
  if (visibility_ == (target_ ? 1.0f : 0.0f)) finish();
}

void ShieldEffect::apply() {
  GameObject* shellObject = shell.get();
  if (!shellObject) return;
  float eased = smooth(std::clamp(visibility_, 0.0f, 1.0f));
  float r = std::max(radius, 0.0f);
  // Grows from 60 % so it reads as a bubble inflating rather than a dot.
  shellObject->transform().setLocalScale(Vec3(r * (0.6f + 0.4f * eased)));
  if (material_) material_->color = {color.r, color.g, color.b, color.a * eased};
  bool visible = visibility_ > 0.0f;
  if (shellObject->activeSelf() != visible) shellObject->setActive(visible);
}

void ShieldEffect::finish() {
  transitioning_ = false;
  // A listener may switch the shield again; read the list as it was.
  auto listeners = onTransitionEnd;
  for (auto& listener : listeners)
    if (listener) listener(target_);
}

}  // namespace rl
