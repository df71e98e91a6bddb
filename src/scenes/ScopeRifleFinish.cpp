/*
 * Looks up the stock finish of the weapon in hand and passes its colour and texture to the scope
 * overlay, hiding the rifle body when there is none.
 */
#include "scenes/ScopeRifleFinish.h"

#include "hud/ScopeOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/render/Material.h"
#include "scenes/WeaponSkins.h"

namespace rl {

void ScopeRifleFinish::dress() {
  if (!scope) return;
  GameObject* held = rack ? rack->currentObject() : nullptr;
  const Material* finish = held ? stockFinish(*held) : nullptr;
  scope->showRifleBody = finish != nullptr;
  // Alpha is forced to 1, so the stock is given an opaque colour.
  if (finish) scope->setRifleBody(Vec4(Vec3(finish->color), 1.0f), finish->texture);
}

void dressScopeWithHeldRifle(ScopeOverlay& scope, WeaponRack& rack) {
  ScopeRifleFinish& finish = scope.gameObject().addComponent<ScopeRifleFinish>();
  finish.scope = &scope;
  finish.rack = &rack;
}

}  // namespace rl
