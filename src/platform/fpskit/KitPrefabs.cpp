/*
 * Describes six prefabs as pairs of a name and a lambda that fills an empty root object with its
 * layer, visuals, colliders and behaviour. The visuals come from one set of meshes and materials,
 * built on first use and handed to every instance. Collider sizes are typed in beside the mesh
 * sizes rather than derived from them, so the two have to be changed together. registerAll builds
 * all six and passes them to the runtime.
 */
#include "platform/fpskit/KitPrefabs.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ArrowProjectile.h"
#include "platform/fpskit/BreakableProp.h"
#include "platform/fpskit/ExplosiveProp.h"
#include "platform/fpskit/GrenadeProjectile.h"
#include "platform/fpskit/LandMine.h"
#include "platform/fpskit/ShellCasing.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rl::kitprefabs {

namespace {

struct Looks {
  std::shared_ptr<Mesh> shell, arrow, grenade, barrel, crate, mine;
  std::shared_ptr<Material> brass, shaft, olive, red, wood, darkMetal;
};

// Meshes along the object's forward (z) where they have a length.
const Looks& looks() {
  // A function-local static runs its initialiser once, on the first call, so the meshes are not
  // built until some prefab is first instantiated.
  static const Looks l = [] {
    Looks k;
    // A quarter turn about x carries +y to +z, so a cylinder built upright ends up lying along the
    // object's forward.
    const Mat4 alongZ = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0));
    k.shell = std::make_shared<Mesh>("shell");
    k.shell->append(*primitives::cylinder(0.006f, 0.035f, 8), alongZ);
    k.arrow = std::make_shared<Mesh>("arrow");
    k.arrow->append(*primitives::cylinder(0.005f, 0.75f, 6), alongZ);
    // The matrix on the right acts first: the cone is turned, then moved 0.4 along z. The shaft
    // ends at 0.375, half of 0.75, which is where a head 0.05 long centred on 0.4 begins.
    k.arrow->append(*primitives::cone(0.012f, 0.05f, 6),
                    glm::translate(Mat4(1.0f), Vec3(0, 0, 0.4f)) * alongZ);
    // The vane needs no turn because its long side is already z; centred on -0.32 it covers -0.36
    // to -0.28, just short of the shaft's tail at -0.375.
    k.arrow->append(*primitives::box({0.002f, 0.03f, 0.08f}),
                    glm::translate(Mat4(1.0f), Vec3(0, 0, -0.32f)));
    k.grenade = primitives::sphere(0.045f, 10, 7);
    k.barrel = primitives::cylinder(0.3f, 0.9f, 14);
    k.crate = primitives::box(Vec3(0.8f));
    k.mine = primitives::cylinder(0.15f, 0.06f, 12);
    k.brass = Material::make({0.78f, 0.6f, 0.25f, 1.0f}, "brass metal");
    k.shaft = Material::make({0.45f, 0.33f, 0.2f, 1.0f}, "arrow wood");
    k.olive = Material::make({0.3f, 0.33f, 0.2f, 1.0f}, "grenade metal");
    k.red = Material::make({0.62f, 0.12f, 0.08f, 1.0f}, "barrel metal");
    k.wood = Material::make({0.55f, 0.4f, 0.22f, 1.0f}, "crate wood");
    k.darkMetal = Material::make({0.18f, 0.19f, 0.16f, 1.0f}, "mine metal");
    return k;
  }();
  return l;
}

}  // namespace

Prefab shell() {
  return {kShell, [](GameObject& root) {
            const Looks& l = looks();
            root.setLayer(kDebrisLayer);
            root.addComponent<MeshRenderer>(l.shell, l.brass);
            root.addComponent<BoxCollider>(Vec3(0.014f, 0.014f, 0.036f));
            auto& body = root.addComponent<Rigidbody>();
            body.setMass(0.012f);
            // Something this small can cross a thin surface between two steps: at 5 m/s a step of
            // 0.02 s covers 0.1 m, several times the box's 0.036 m length.
            body.setContinuousCollision(true);
            // Raises the limit on spin so that a fast tumble is not cut down to the body's usual
            // maximum.
            body.setMaxAngularVelocity(1000.0f);
            root.addComponent<ShellCasing>();
          }};
}

Prefab arrow() {
  return {kArrow, [](GameObject& root) {
            const Looks& l = looks();
            root.setLayer(kDebrisLayer);
            root.addComponent<MeshRenderer>(l.arrow, l.shaft);
            // Collides only once it has come loose.
            root.addComponent<CapsuleCollider>(0.01f, 0.8f, 2);
            root.addComponent<Rigidbody>().setMass(0.08f);
            root.addComponent<ArrowProjectile>();
          }};
}

Prefab grenade() {
  return {kGrenade, [](GameObject& root) {
            const Looks& l = looks();
            root.setLayer(kDebrisLayer);
            root.addComponent<MeshRenderer>(l.grenade, l.olive);
            root.addComponent<SphereCollider>(0.045f);
            auto& body = root.addComponent<Rigidbody>();
            body.setMass(0.4f);
            // A thrown grenade moves further in a step than its own 0.09 m width, so without this
            // it could pass through thin walls.
            body.setContinuousCollision(true);
            body.setDrag(0.05f);
            root.addComponent<GrenadeProjectile>();
          }};
}

// The cylinder stands upright around the object's position, so a barrel resting on the floor is
// placed 0.45 above it, half its height of 0.9.
Prefab barrel() {
  return {kBarrel, [](GameObject& root) {
            const Looks& l = looks();
            root.setLayer(kPropLayer);
            root.addComponent<MeshRenderer>(l.barrel, l.red);
            root.addComponent<CapsuleCollider>(0.3f, 0.9f);
            root.addComponent<ExplosiveProp>();
          }};
}

Prefab crate() {
  return {kCrate, [](GameObject& root) {
            const Looks& l = looks();
            root.setLayer(kBreakableLayer);
            root.addComponent<MeshRenderer>(l.crate, l.wood);
            root.addComponent<BoxCollider>(Vec3(0.8f));
            // Starts without a clip and is fully spatial, so whatever is played through it is
            // heard from where the crate stands.
            root.addComponent<AudioSource>(nullptr, false).spatialBlend = 1.0f;
            root.addComponent<BreakableProp>();
          }};
}

Prefab mine() {
  return {kMine, [](GameObject& root) {
            const Looks& l = looks();
            root.setLayer(kPropLayer);
            // The visible case is a child so that it can be raised while the root stays at ground
            // level.
            GameObject& disc = root.runtime().createObject("Mine case", &root.transform());
            disc.setLayer(kPropLayer);
            // Half the case's 0.06 height, which puts its underside level with the root; the box
            // collider below repeats the same offset.
            disc.transform().setLocalPosition({0, 0.03f, 0});
            disc.addComponent<MeshRenderer>(l.mine, l.darkMetal);
            // The case can be shot; the trigger around it is the tripwire.
            root.addComponent<BoxCollider>(Vec3(0.3f, 0.06f, 0.3f), Vec3(0, 0.03f, 0));
            // Centred 0.3 up with radius 0.6, the sphere reaches 0.9 above the ground and about
            // 0.52 outwards at ground level.
            root.addComponent<SphereCollider>(0.6f, Vec3(0, 0.3f, 0)).setTrigger(true);
            root.addComponent<LandMine>();
          }};
}

void registerAll(Runtime& runtime) {
  // Elements of a braced list are const, so the loop takes each by value and moves that copy on.
  for (Prefab p : {shell(), arrow(), grenade(), barrel(), crate(), mine()})
    runtime.registerPrefab(std::move(p));
}

}  // namespace rl::kitprefabs
