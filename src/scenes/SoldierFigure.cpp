#include "scenes/SoldierFigure.h"

#include "platform/anim/SoldierRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <string>
#include <string_view>

namespace rl {
namespace {

namespace rig = soldier_rig;

// The colours of his kit; a part's pieces of one colour are merged into one mesh.
enum class Kit { Uniform, Trousers, Skin, Helmet, Webbing, Boots, Gloves, Dark, Count };
constexpr std::size_t kKitCount = static_cast<std::size_t>(Kit::Count);
// Suffix of the object that draws a part's pieces of that colour ("Chest_Mesh" is the
// uniform, as the part's main mesh).
constexpr std::array<std::string_view, kKitCount> kKitNames{
    "_Mesh", "_Mesh", "_Skin", "_Helmet", "_Webbing", "_Boots", "_Gloves", "_Detail"};

Vec4 kitColour(Kit kit, const SoldierLook& look) {
  switch (kit) {
    case Kit::Uniform: return look.uniform;
    case Kit::Trousers: return look.trousers;
    case Kit::Skin: return look.skin;
    case Kit::Helmet: return look.helmet;
    case Kit::Webbing: return look.webbing;
    case Kit::Boots: return {0.11f, 0.09f, 0.07f, 1};
    case Kit::Gloves: return {0.17f, 0.15f, 0.12f, 1};
    default: return {0.07f, 0.06f, 0.05f, 1};
  }
}

Mat4 trs(const Vec3& at, const Vec3& size, const Vec3& euler = Vec3(0.0f)) {
  return glm::translate(Mat4(1.0f), at) * glm::mat4_cast(eulerToQuat(euler)) * glm::scale(Mat4(1.0f), size);
}

// Unit shapes the pieces are scaled from.
struct Units {
  std::shared_ptr<Mesh> box = primitives::box();
  std::shared_ptr<Mesh> ball = primitives::sphere(0.5f, 16, 10);
  std::shared_ptr<Mesh> tube = primitives::cylinder(0.5f, 1.0f, 12);
};
const Units& units() {
  static const Units u;
  return u;
}

// One part's pieces, grouped by colour.
struct PartPieces {
  std::array<std::shared_ptr<Mesh>, kKitCount> byKit;
  void add(Kit kit, const Mesh& unit, const Mat4& m) {
    auto& mesh = byKit[static_cast<std::size_t>(kit)];
    if (!mesh) mesh = std::make_shared<Mesh>("soldier part");
    mesh->append(unit, m);
  }
  void box(Kit k, const Vec3& at, const Vec3& size, const Vec3& euler = Vec3(0.0f)) {
    add(k, *units().box, trs(at, size, euler));
  }
  void ball(Kit k, const Vec3& at, const Vec3& size, const Vec3& euler = Vec3(0.0f)) {
    add(k, *units().ball, trs(at, size, euler));
  }
  // A limb segment hanging along −y from `top`, rounded at both ends.
  void limb(Kit k, float top, float length, float radius) {
    add(k, *primitives::capsule(radius, length, 12, 4), trs({0, top - length * 0.5f, 0}, Vec3(1.0f)));
  }
  void tube(Kit k, const Vec3& at, float radius, float height, const Vec3& euler = Vec3(0.0f)) {
    add(k, *units().tube, trs(at, {radius * 2, height, radius * 2}, euler));
  }
};

PartPieces pelvis() {
  PartPieces p;
  p.box(Kit::Trousers, {0, -0.01f, 0}, {0.33f, 0.21f, 0.21f});
  p.ball(Kit::Trousers, {0, -0.06f, 0}, {0.34f, 0.16f, 0.22f});
  // Belt with a buckle, pouches at the hips.
  p.box(Kit::Webbing, {0, 0.075f, 0}, {0.35f, 0.06f, 0.23f});
  p.box(Kit::Dark, {0, 0.075f, 0.117f}, {0.05f, 0.04f, 0.01f});
  for (float x : {-0.12f, 0.12f}) p.box(Kit::Webbing, {x, 0.05f, 0.12f}, {0.08f, 0.09f, 0.05f});
  for (float x : {-0.185f, 0.185f}) p.box(Kit::Webbing, {x, 0.04f, -0.02f}, {0.05f, 0.11f, 0.10f});
  return p;
}

PartPieces chest() {
  PartPieces p;
  // Torso, the shoulders rounded over the arm joints.
  p.box(Kit::Uniform, {0, 0.0f, 0}, {0.36f, 0.5f, 0.21f});
  p.ball(Kit::Uniform, {0, 0.17f, 0}, {0.42f, 0.16f, 0.22f});
  for (float x : {-0.19f, 0.19f}) p.ball(Kit::Uniform, {x, 0.18f, 0}, Vec3(0.14f));
  // Plate carrier: front and back plates, straps over the shoulders, three magazine
  // pouches and a radio pouch, a pack on the back.
  p.box(Kit::Webbing, {0, 0.0f, 0.0f}, {0.385f, 0.31f, 0.255f});
  for (float x : {-0.12f, 0.12f}) p.box(Kit::Webbing, {x, 0.2f, 0}, {0.07f, 0.04f, 0.245f});
  for (float x : {-0.095f, 0.0f, 0.095f}) {
    p.box(Kit::Webbing, {x, -0.07f, 0.145f}, {0.08f, 0.12f, 0.05f});
    p.box(Kit::Dark, {x, -0.008f, 0.152f}, {0.082f, 0.012f, 0.045f});
  }
  p.box(Kit::Webbing, {0.15f, 0.07f, 0.14f}, {0.06f, 0.09f, 0.04f});
  p.tube(Kit::Dark, {0.16f, 0.15f, 0.145f}, 0.006f, 0.1f);  // radio antenna stub
  p.box(Kit::Webbing, {0, 0.0f, -0.175f}, {0.28f, 0.32f, 0.11f});
  p.box(Kit::Dark, {0, 0.12f, -0.232f}, {0.26f, 0.02f, 0.01f});
  return p;
}

PartPieces head() {
  PartPieces p;
  p.tube(Kit::Skin, {0, 0.02f, 0}, 0.05f, 0.1f);                        // neck
  p.ball(Kit::Skin, {0, 0.14f, 0.005f}, {0.185f, 0.22f, 0.21f});        // skull
  p.ball(Kit::Skin, {0, 0.075f, 0.03f}, {0.15f, 0.11f, 0.16f});         // jaw and chin
  p.box(Kit::Skin, {0, 0.125f, 0.105f}, {0.03f, 0.05f, 0.04f}, {-12, 0, 0});  // nose
  for (float x : {-0.094f, 0.094f}) p.ball(Kit::Skin, {x, 0.135f, 0.0f}, {0.03f, 0.055f, 0.035f});  // ears
  for (float x : {-0.037f, 0.037f}) {
    p.ball(Kit::Dark, {x, 0.148f, 0.097f}, Vec3(0.024f, 0.016f, 0.012f));  // eyes
    p.box(Kit::Dark, {x, 0.168f, 0.1f}, {0.048f, 0.011f, 0.02f});          // brows
  }
  p.box(Kit::Dark, {0, 0.085f, 0.108f}, {0.045f, 0.008f, 0.01f});  // mouth
  return p;
}

// The helmet in the head's frame: a dome over the skull, a brim, a band round it and the
// chin straps down the cheeks.
std::shared_ptr<Mesh> helmetMesh() {
  auto m = std::make_shared<Mesh>("helmet");
  const Units& u = units();
  m->append(*u.ball, trs({0, 0.215f, -0.005f}, {0.245f, 0.19f, 0.27f}));
  m->append(*u.tube, trs({0, 0.165f, -0.005f}, {0.265f, 0.016f, 0.29f}));
  m->append(*u.tube, trs({0, 0.2f, -0.005f}, {0.252f, 0.025f, 0.277f}));
  for (float x : {-0.098f, 0.098f}) m->append(*u.box, trs({x, 0.11f, 0.025f}, {0.008f, 0.11f, 0.016f}, {-15, 0, 0}));
  m->append(*u.box, trs({0, 0.05f, 0.065f}, {0.19f, 0.012f, 0.02f}));
  return m;
}

PartPieces upperArm() {
  PartPieces p;
  p.limb(Kit::Uniform, 0.03f, 0.36f, 0.058f);
  return p;
}

PartPieces lowerArm() {
  PartPieces p;
  p.limb(Kit::Uniform, 0.02f, 0.3f, 0.052f);
  p.tube(Kit::Uniform, {0, -0.255f, 0}, 0.055f, 0.04f);  // cuff
  // A gloved hand closed round the grip.
  p.ball(Kit::Gloves, {0, -0.31f, 0.005f}, {0.075f, 0.11f, 0.095f});
  p.ball(Kit::Gloves, {0, -0.33f, 0.035f}, {0.06f, 0.07f, 0.05f});
  return p;
}

PartPieces upperLeg(float side) {
  PartPieces p;
  p.limb(Kit::Trousers, 0.05f, 0.52f, 0.082f);
  p.box(Kit::Trousers, {side * 0.078f, -0.26f, 0.0f}, {0.04f, 0.13f, 0.11f});  // cargo pocket
  return p;
}

PartPieces lowerLeg() {
  PartPieces p;
  p.limb(Kit::Trousers, 0.03f, 0.4f, 0.064f);
  p.box(Kit::Webbing, {0, -0.02f, 0.06f}, {0.1f, 0.1f, 0.04f});  // knee pad
  // The boot: shaft, foot, sole; the sole meets the ground in the rest pose.
  p.tube(Kit::Boots, {0, -0.37f, 0}, 0.068f, 0.17f);
  p.box(Kit::Boots, {0, -0.455f, 0.05f}, {0.11f, 0.075f, 0.25f});
  p.ball(Kit::Boots, {0, -0.46f, 0.165f}, {0.11f, 0.07f, 0.08f});
  p.box(Kit::Dark, {0, -0.492f, 0.055f}, {0.118f, 0.018f, 0.27f});
  return p;
}

struct Figure {
  std::array<PartPieces, rig::kParts.size()> parts;
  std::shared_ptr<Mesh> helmet = helmetMesh();
  Figure() {
    for (std::size_t i = 0; i < rig::kParts.size(); ++i) {
      std::string_view n = rig::kParts[i].name;
      if (n == rig::kPelvis) parts[i] = pelvis();
      else if (n == rig::kChest) parts[i] = chest();
      else if (n == rig::kHead) parts[i] = head();
      else if (n == rig::kUpperArmL || n == rig::kUpperArmR) parts[i] = upperArm();
      else if (n == rig::kLowerArmL || n == rig::kLowerArmR) parts[i] = lowerArm();
      else if (n == rig::kUpperLegL) parts[i] = upperLeg(-1.0f);
      else if (n == rig::kUpperLegR) parts[i] = upperLeg(1.0f);
      else if (n == rig::kLowerLegL || n == rig::kLowerLegR) parts[i] = lowerLeg();
    }
  }
};
const Figure& figure() {
  static const Figure f;
  return f;
}

// The rifle in its own frame: the pistol grip at the origin, +z out of the muzzle.
// Metal parts dark, the furniture a little lighter; the colours are the mesh's own.
std::shared_ptr<Mesh> rifleMesh() {
  auto m = std::make_shared<Mesh>("soldier rifle");
  const Units& u = units();
  const Vec4 metal(0.11f, 0.11f, 0.12f, 1), furniture(0.24f, 0.22f, 0.18f, 1);
  Mesh metalParts, furnitureParts;
  auto piece = [&](const Mesh& unit, const Mat4& t, const Vec4& c) {
    (c == metal ? metalParts : furnitureParts).append(unit, t);
  };
  piece(*u.box, trs({0, -0.045f, -0.012f}, {0.03f, 0.09f, 0.04f}, {-15, 0, 0}), furniture);  // grip
  piece(*u.box, trs({0, 0.035f, 0.08f}, {0.05f, 0.07f, 0.34f}), metal);                      // receiver
  piece(*u.box, trs({0, 0.02f, -0.22f}, {0.042f, 0.09f, 0.26f}), furniture);                 // stock
  piece(*u.box, trs({0, -0.01f, -0.34f}, {0.044f, 0.13f, 0.03f}), metal);                    // butt pad
  piece(*u.box, trs({0, 0.033f, 0.36f}, {0.052f, 0.058f, 0.24f}), furniture);               // handguard
  piece(*u.tube, trs({0, 0.04f, 0.58f}, {0.022f, 0.24f, 0.022f}, {90, 0, 0}), metal);         // barrel
  piece(*u.tube, trs({0, 0.04f, 0.71f}, {0.032f, 0.05f, 0.032f}, {90, 0, 0}), metal);         // muzzle brake
  piece(*u.box, trs({0, -0.045f, 0.15f}, {0.032f, 0.13f, 0.06f}, {-12, 0, 0}), metal);        // magazine
  piece(*u.tube, trs({0, 0.105f, 0.08f}, {0.042f, 0.22f, 0.042f}, {90, 0, 0}), metal);        // scope
  piece(*u.box, trs({0, 0.08f, 0.08f}, {0.02f, 0.03f, 0.1f}), metal);                         // scope mount
  metalParts.setColor(metal);
  furnitureParts.setColor(furniture);
  m->append(metalParts);
  m->append(furnitureParts);
  return m;
}

GameObject& meshObject(Runtime& rt, const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, int layer) {
  GameObject& o = rt.createObject(name, &parent);
  o.setLayer(layer);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

}  // namespace

const std::shared_ptr<Mesh>& soldierHelmetMesh() { return figure().helmet; }

const std::shared_ptr<Mesh>& soldierRifleMesh() {
  static const std::shared_ptr<Mesh> mesh = rifleMesh();
  return mesh;
}

std::shared_ptr<Material> soldierRifleMaterial() { return Material::make(Vec4(1.0f), "rifle"); }

SoldierFigure dressSoldierFigure(Runtime& rt, Transform& root, const SoldierLook& look, int layer) {
  SoldierFigure out;
  const Figure& f = figure();
  std::array<std::shared_ptr<Material>, kKitCount> materials;
  for (std::size_t k = 0; k < kKitCount; ++k)
    materials[k] = Material::make(kitColour(static_cast<Kit>(k), look), std::string("soldier") + std::string(kKitNames[k]));

  for (std::size_t i = 0; i < rig::kParts.size(); ++i) {
    Transform* part = root.find(rig::kParts[i].path);
    if (!part) continue;
    for (std::size_t k = 0; k < kKitCount; ++k) {
      const auto& mesh = f.parts[i].byKit[k];
      if (!mesh) continue;
      std::string name = std::string(rig::kParts[i].name) + std::string(kKitNames[k]);
      // Trousers and uniform share the suffix; a part wears one of them.
      if (part->find(name)) name += "2";
      out.body.push_back(meshObject(rt, name, *part, mesh, materials[k], layer).getComponent<MeshRenderer>());
    }
  }
  if (Transform* headPart = root.find(rig::pathOf(rig::kHead))) {
    GameObject& helmet = meshObject(rt, "Helmet", *headPart, f.helmet, materials[static_cast<std::size_t>(Kit::Helmet)], layer);
    out.helmet = &helmet;
    out.body.push_back(helmet.getComponent<MeshRenderer>());
  }
  if (Transform* forearm = root.find(rig::pathOf(rig::kLowerArmR))) {
    GameObject& rifle = meshObject(rt, "Rifle", *forearm, soldierRifleMesh(), soldierRifleMaterial(), layer);
    // Turned so that in the aim pose the barrel runs straight ahead from the shoulder and
    // the left hand closes on the fore-end (worked out from the clips' arm angles).
    rifle.transform().setLocalPosition(kHandPoint);
    rifle.transform().setLocalEulerAngles({46.81f, 162.32f, 166.47f});
    GameObject& muzzle = rt.createObject("Muzzle", &rifle.transform());
    muzzle.setLayer(layer);
    muzzle.transform().setLocalPosition({0.0f, 0.04f, 0.74f});
    out.rifle = &rifle;
    out.muzzle = &muzzle.transform();
  }
  return out;
}

}  // namespace rl
