/*
 * Decides which SurfaceKind an object or collider counts as, by falling through from exact tag to
 * words in a material name to the type of collider. Both public surfaceOf overloads end in the
 * private one, which holds that order; they differ only in how they find out about a mesh
 * collider. No state is kept, and every path ends in a valid kind, so callers may use the result
 * as an array index.
 */
#include "platform/fpskit/ImpactSurface.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace rl {

namespace {

struct Word {
  const char* word;
  SurfaceKind kind;
};

// Checked in order: "metal crate" is metal, "wooden wall" wood.
constexpr Word kMaterialWords[] = {
    {"flesh", SurfaceKind::Flesh},       {"skin", SurfaceKind::Flesh},
    {"water", SurfaceKind::Water},       {"metal", SurfaceKind::Metal},
    {"steel", SurfaceKind::Metal},       {"iron", SurfaceKind::Metal},
    {"rifle", SurfaceKind::Metal},       {"barrel", SurfaceKind::Metal},
    {"vehicle", SurfaceKind::Metal},     {"wood", SurfaceKind::Wood},
    {"crate", SurfaceKind::Wood},        {"plank", SurfaceKind::Wood},
    {"ground", SurfaceKind::Dirt},       {"dirt", SurfaceKind::Dirt},
    {"terrain", SurfaceKind::Dirt},      {"grass", SurfaceKind::Dirt},
    {"sand", SurfaceKind::Dirt},         {"mud", SurfaceKind::Dirt},
    {"concrete", SurfaceKind::Concrete}, {"stone", SurfaceKind::Concrete},
    {"brick", SurfaceKind::Concrete},    {"rock", SurfaceKind::Concrete},
    {"wall", SurfaceKind::Concrete},
};

// Tags must match exactly, capitals included, and only on the object given, not its parents. `out`
// is left alone when nothing matches.
bool tagSurface(const GameObject& o, SurfaceKind& out) {
  const std::string& tag = o.tag();
  if (tag == "Flesh")
    out = SurfaceKind::Flesh;
  else if (tag == "Water")
    out = SurfaceKind::Water;
  else if (tag == "Dirt" || tag == "Terrain")
    out = SurfaceKind::Dirt;
  else if (tag == "Metal")
    out = SurfaceKind::Metal;
  else if (tag == "Wood")
    out = SurfaceKind::Wood;
  else if (tag == "Concrete")
    out = SurfaceKind::Concrete;
  else
    return false;
  return true;
}

}  // namespace

const char* surfaceName(SurfaceKind kind) {
  switch (kind) {
    case SurfaceKind::Dirt:
      return "dirt";
    case SurfaceKind::Concrete:
      return "concrete";
    case SurfaceKind::Metal:
      return "metal";
    case SurfaceKind::Wood:
      return "wood";
    case SurfaceKind::Flesh:
      return "flesh";
    case SurfaceKind::Water:
      return "water";
  }
  return "concrete";
}

// Finds words anywhere in the name, ignoring case, so "Hardwood_Floor" is wood. The place in the
// table decides, not the place in the name: "sandstone" is dirt, because "sand" is listed before
// "stone".
bool surfaceFromMaterialName(std::string_view name, SurfaceKind& out) {
  if (name.empty()) return false;
  std::string lower(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Word& w : kMaterialWords)
    if (lower.find(w.word) != std::string::npos) {
      out = w.kind;
      return true;
    }
  return false;
}

namespace {

SurfaceKind surfaceOf(const GameObject& object, bool meshCollider) {
  SurfaceKind kind = SurfaceKind::Concrete;
  if (tagSurface(object, kind)) return kind;
  // The first drawn object at or above the struck one: the terrain's collider patches hang
  // under the object that draws it.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* renderer = t->gameObject().getComponent<MeshRenderer>()) {
      if (renderer->material && surfaceFromMaterialName(renderer->material->name, kind))
        return kind;
      // The search ends at the first renderer even if its material has no known word; objects
      // higher up are not asked.
      break;
    }
  }
  return meshCollider ? SurfaceKind::Dirt : SurfaceKind::Concrete;
}

}  // namespace

SurfaceKind surfaceOf(const GameObject& object) {
  return surfaceOf(object, object.getComponent<MeshCollider>() != nullptr);
}

SurfaceKind surfaceOf(const Collider* collider) {
  if (!collider) return SurfaceKind::Concrete;
  // Asks about the very collider that was hit, while the object overload accepts a MeshCollider
  // component on the object.
  return surfaceOf(collider->gameObject(), dynamic_cast<const MeshCollider*>(collider) != nullptr);
}

}  // namespace rl
