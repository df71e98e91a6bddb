#include "scenes/WeaponShowroom.h"

#include "common/ArsenalTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/RectTransform.h"
#include "scenes/WeaponModels.h"
#include "scenes/WeaponSkins.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace rl {

namespace {

// Far under the valley: nothing of the menu's world is near.
const Vec3 kShowroomAt{0.0f, -400.0f, 0.0f};
// How much room the camera leaves round the weapon on show: a share of its length and
// height, and the least height it takes in (a flat rifle still shows the table under it).
constexpr float kRoomAcross = 1.3f, kRoomUp = 1.35f, kLeastViewHeight = 0.45f;
constexpr float kTableTop = 0.03f;
// How big a model may be on the turntable, metres.
constexpr float kFitLength = 1.1f, kFitHeight = 0.55f;

void setLayerDeep(GameObject& o, int layer) {
  o.setLayer(layer);
  for (Transform* c : o.transform().children()) setLayerDeep(c->gameObject(), layer);
}

// The model's bounds in the model root's space.
void boundsOf(Transform& root, Vec3& lo, Vec3& hi) {
  lo = Vec3(std::numeric_limits<float>::max());
  hi = Vec3(std::numeric_limits<float>::lowest());
  const Mat4 toRoot = root.worldToLocalMatrix();
  std::function<void(Transform&)> walk = [&](Transform& t) {
    if (auto* r = t.gameObject().getComponent<MeshRenderer>(); r && r->mesh) {
      const Mat4 m = toRoot * t.localToWorldMatrix();
      const Vec3 a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
      for (int k = 0; k < 8; ++k) {
        const Vec3 corner{k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z};
        const Vec3 p = Vec3(m * Vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
    }
    for (Transform* c : t.children()) walk(*c);
  };
  walk(root);
  if (lo.x > hi.x) lo = hi = Vec3(0.0f);
}

}  // namespace

void WeaponShowroom::show(int weaponNumber, int skinNumber) {
  if (weaponNumber == weapon_ && skinNumber == skin_ && model_) return;
  if (!turntable) return;
  if (model_) {
    model_->setActive(false);
    runtime().destroy(*model_);
  }
  weapon_ = weaponNumber;
  skin_ = skinNumber;
  GameObject& holder = runtime().createObject("ShowroomWeapon", turntable.get());
  GameObject& model = buildWeaponModel(runtime(), weaponNumber, holder.transform());
  const ArsenalTable& table = shippedArsenalTable();
  if (skinNumber >= 1 && skinNumber <= static_cast<int>(table.skins.size()))
    applyWeaponSkin(model, table.skins[static_cast<std::size_t>(skinNumber - 1)]);
  setLayerDeep(holder, kShowroomLayer);
  // Side on, muzzle to the right, centred on the turntable and sized to fit it.
  Vec3 lo, hi;
  boundsOf(model.transform(), lo, hi);
  const Vec3 size = hi - lo;
  const float scale = std::min(kFitLength / std::max({size.x, size.z, 0.05f}), kFitHeight / std::max(size.y, 0.05f));
  holder.transform().setLocalScale(Vec3(scale));
  const Vec3 centre = (lo + hi) * 0.5f;
  model.transform().setLocalPosition(Vec3(-centre.x, -lo.y, -centre.z));
  holder.transform().setLocalPosition(Vec3(0.0f, kTableTop, 0.0f));
  shownSize_ = size * scale;
  holder.transform().setLocalRotation(eulerToQuat({0.0f, 90.0f, 0.0f}));
  model_ = &holder;
}

void WeaponShowroom::setStage(RectTransform* stage) {
  stage_ = stage;
  if (camera) camera->gameObject().setActive(stage != nullptr);
}

void WeaponShowroom::clearStage(RectTransform* stage) {
  if (stage_.get() == stage) setStage(nullptr);
}

void WeaponShowroom::Update() {
  // The table swings slowly either side of the side view, where a weapon reads best.
  swing_ += runtime().time().unscaledDeltaTime();
  if (turntable) turntable->setLocalRotation(eulerToQuat({0.0f, swingDegrees * std::sin(swing_ * swingRate), 0.0f}));
}

void WeaponShowroom::LateUpdate() {
  if (!camera || !stage_) return;
  if (!stage_->gameObject().activeInHierarchy()) {
    setStage(nullptr);
    return;
  }
  const ScreenRect r = stage_->screenRect();
  const float w = static_cast<float>(std::max(Screen::width, 1)), h = static_cast<float>(std::max(Screen::height, 1));
  camera->viewport = {r.min.x / w, r.min.y / h, r.width() / w, r.height() / h};
  // Back far enough that the weapon fits the stage's width and its height, aimed at its
  // middle: a rifle fills the stage, a gun on its tripod stands whole in it.
  const float aspect = r.height() > 0.0f ? r.width() / r.height() : 1.0f;
  const float halfTan = std::tan(glm::radians(camera->fieldOfView * 0.5f));
  const float across = std::max({shownSize_.x, shownSize_.z, 0.3f}) * kRoomAcross;
  const float up = std::max(shownSize_.y * kRoomUp, kLeastViewHeight);
  const float distance = std::max(across / (2.0f * halfTan * aspect), up / (2.0f * halfTan));
  const Vec3 target = transform().position() + Vec3(0.0f, kTableTop + shownSize_.y * 0.5f, 0.0f);
  const Vec3 from = glm::normalize(Vec3(0.0f, 0.30f, -1.0f));
  camera->transform().setPosition(target + from * distance);
  camera->transform().lookAt(target);
}

WeaponShowroom& buildWeaponShowroom(Runtime& rt) {
  GameObject& root = rt.createObject("Showroom");
  root.transform().setPosition(kShowroomAt);
  WeaponShowroom& showroom = root.addComponent<WeaponShowroom>();

  GameObject& table = rt.createObject("Turntable", &root.transform());
  table.setLayer(kShowroomLayer);
  auto plate = Material::make({0.16f, 0.18f, 0.21f, 1.0f}, "TurntablePlate");
  auto rim = Material::make({0.95f, 0.70f, 0.20f, 1.0f}, "TurntableRim");
  rim->unlit = true;
  GameObject& disc = rt.createObject("Plate", &table.transform());
  disc.setLayer(kShowroomLayer);
  disc.addComponent<MeshRenderer>(primitives::cylinder(0.62f, 0.03f, 48), plate);
  GameObject& ring = rt.createObject("Rim", &root.transform());
  ring.setLayer(kShowroomLayer);
  ring.addComponent<MeshRenderer>(primitives::cylinder(0.64f, 0.012f, 48), rim);
  ring.transform().setLocalPosition({0.0f, -0.012f, 0.0f});
  showroom.turntable = &table.transform();

  GameObject& cam = rt.createObject("ShowroomCamera", &root.transform());
  Camera& c = cam.addComponent<Camera>();
  c.depth = 5;
  c.clearFlags = ClearFlags::SolidColor;
  c.backgroundColor = {0.075f, 0.09f, 0.115f, 1.0f};
  c.cullingMask = 1u << kShowroomLayer;
  c.fieldOfView = 30.0f;
  c.nearClip = 0.05f;
  c.farClip = 20.0f;
  cam.transform().setLocalPosition({0.0f, 0.55f, -1.75f});
  cam.transform().lookAt(root.transform().position() + Vec3(0.0f, 0.16f, 0.0f));
  cam.setActive(false);
  showroom.camera = &c;

  // A warm key light above the camera's shoulder and a cool rim light behind the weapon.
  for (const auto& [name, at, colour, intensity] :
       {std::tuple{"KeyLight", Vec3(-0.9f, 1.4f, -1.2f), Vec3(1.0f, 0.95f, 0.88f), 1.1f},
        std::tuple{"RimLight", Vec3(0.8f, 0.9f, 1.1f), Vec3(0.65f, 0.78f, 1.0f), 0.9f},
        std::tuple{"FillLight", Vec3(1.2f, 0.3f, -1.0f), Vec3(0.9f, 0.9f, 1.0f), 0.4f}}) {
    GameObject& l = rt.createObject(name, &root.transform());
    Light& light = l.addComponent<Light>(LightType::Point);
    light.color = colour;
    light.intensity = intensity;
    light.range = 5.0f;
    l.transform().setLocalPosition(at);
  }
  return showroom;
}

}  // namespace rl
