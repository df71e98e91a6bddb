#pragma once
// The soldier's figure: the meshes hung on the body-part rig (platform/anim/SoldierRig.h),
// the same for the fighting soldier and for the ones standing about on the menu. A shaped
// head with a face and a helmet strapped to it, a uniform with a plate carrier, pouches,
// belt and pack, gloves, boots, and a rifle held at the grip by the right hand and at the
// fore-end by the left (the soldier clips put the left hand there in every state).
// Each part's geometry is shared by every soldier; the materials are each man's own, one
// per colour of his kit, so a hit flash or a protection blink touches only him.
#include "platform/core/Math.h"

#include <memory>
#include <vector>

namespace rl {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;
class Runtime;
class Transform;

struct SoldierLook {
  Vec4 uniform;
  Vec4 trousers;
  Vec4 helmet;
  Vec4 skin;
  Vec4 webbing;
};

struct SoldierFigure {
  GameObject* helmet = nullptr;  // the worn helmet, on the head
  GameObject* rifle = nullptr;   // on the right forearm, its grip in the hand
  Transform* muzzle = nullptr;   // at the rifle's muzzle, +z out of the barrel
  std::vector<MeshRenderer*> body;  // everything that draws him but the rifle
};

// Where the rifle's grip is held, and the fore-end the left hand takes, in the rifle's
// own frame (grip at the origin, +z out of the muzzle).
inline constexpr Vec3 kRifleForeEnd{0.0f, -0.02f, 0.28f};
// The point of a forearm where the hand closes, in the forearm's frame.
inline constexpr Vec3 kHandPoint{0.0f, -0.32f, 0.0f};

// Hangs the figure on the rig under `root` (the rig must be built). Every object it
// makes is on `layer`.
SoldierFigure dressSoldierFigure(Runtime& rt, Transform& root, const SoldierLook& look, int layer);

// The helmet's mesh (for the one knocked off at his death) and the rifle's (for the one
// he lets fall): the same as the figure wears.
const std::shared_ptr<Mesh>& soldierHelmetMesh();
const std::shared_ptr<Mesh>& soldierRifleMesh();
// The rifle's look: one material, the mesh carries its colours.
std::shared_ptr<Material> soldierRifleMaterial();

}  // namespace rl
