#pragma once
// Skins on the procedural weapon models: a skin repaints the body parts of a model (the
// gunmetal, wood, polymer, olive and fuel-tank finishes) with a solid colour or a
// camouflage drawn procedurally into a texture; barrels, lenses and brass stay as built.
#include "common/ArsenalTable.h"

#include <memory>

namespace rl {

class GameObject;
class Material;
class Texture;

// The camouflage of a skin: blotches of its colours from layered noise, tiling, drawn once
// per skin and shared.
std::shared_ptr<Texture> camoTexture(const SkinLook& skin, int size = 128);

// Repaints the model under `modelRoot`; the factory finish leaves it as built.
void applyWeaponSkin(GameObject& modelRoot, const SkinLook& skin);

// The finish of a model's stock as it is painted now (wood, else polymer, olive or
// gunmetal: the part of the rifle against the cheek), or null for a model without one.
const Material* stockFinish(GameObject& modelRoot);

// The skin the saved state applies to a weapon ("weapon_N_skin": 0 or 1 is the factory
// finish; a number past the table's skins falls back to it).
const SkinLook* appliedSkin(const ArsenalTable& table, int weaponNumber);

}  // namespace rl
