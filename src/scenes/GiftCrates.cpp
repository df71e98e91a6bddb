/*
 * Builds crates out of plain boxes, sets one of each of two kinds beside the player of a sniper
 * set, and adds the HUD parts that go with them. buildMissionGifts makes the switch button first,
 * then a single hidden panel, and then the crates, because each crate's gift component is given
 * that panel and its caption. The panel animates on two levels: one clip scales the whole card in,
 * and another, on the crate drawn inside it, swaps the lid for the prize.
 */
#include "scenes/GiftCrates.h"

#include "audio/Messages.h"
#include "hud/FlameThrougher.h"
#include "hud/GiftPanelController.h"
#include "hud/gift.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"

#include <memory>

namespace rl {
namespace {

using namespace screen;

// Full extents, not half: the body is raised by half the height, so a crate's origin lies on the
// ground under its middle.
constexpr Vec3 kCrateSize{0.9f, 0.55f, 0.6f};
// Beside a sniper post, ahead and to each side: two steps away, in sight as the post opens.
constexpr Vec3 kAmmoCrateAtPost{1.3f, 0.0f, 2.2f};
constexpr Vec3 kFlameCrateAtPost{-1.3f, 0.0f, 2.2f};

void box(Runtime& rt, Transform& parent, const char* name, Vec3 size, Vec3 at,
         const std::shared_ptr<Material>& material) {
  GameObject& o = rt.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.addComponent<MeshRenderer>(primitives::box(size), material);
}

// A wooden supply crate: planked sides, dark corner posts and lid battens, and a painted
// band that says what is inside (olive and yellow for rounds, red for the flame thrower).
void crateModel(Runtime& rt, Transform& t, GiftType type) {
  auto wood = Material::make({0.50f, 0.36f, 0.20f, 1}, "crate_wood");
  auto dark = Material::make({0.26f, 0.18f, 0.10f, 1}, "crate_battens");
  // Whatever is not flamer falls to the olive and yellow side, so a new gift type would look like
  // ammo until it gets a case here and in the object's name in buildGiftCrate.
  auto band = Material::make(type == GiftType::flamer ? Vec4{0.78f, 0.14f, 0.08f, 1} : Vec4{0.34f, 0.38f, 0.20f, 1},
                             "crate_band");
  auto mark = Material::make(type == GiftType::flamer ? Vec4{1.0f, 0.62f, 0.12f, 1} : Vec4{0.95f, 0.82f, 0.20f, 1},
                             "crate_mark");
  const Vec3 s = kCrateSize;
  box(rt, t, "Body", s, {0, s.y * 0.5f, 0}, wood);
  // Each post's centre is 0.02 inside the corner and its half width is 0.03, so it stands 0.01
  // proud of the planks: on x, 0.45 - 0.02 + 0.03 = 0.46. Flush faces would flicker against the
  // body.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      box(rt, t, "Post", {0.06f, s.y + 0.02f, 0.06f}, {x * (s.x * 0.5f - 0.02f), s.y * 0.5f, z * (s.z * 0.5f - 0.02f)},
          dark);
  for (float x : {-0.3f, 0.0f, 0.3f}) box(rt, t, "Batten", {0.07f, 0.03f, s.z + 0.02f}, {x, s.y + 0.01f, 0}, dark);
  box(rt, t, "Band", {s.x + 0.02f, 0.12f, s.z + 0.02f}, {0, s.y * 0.55f, 0}, band);
  // A stencilled mark on the front and the back of the band.
  for (float z : {-1.0f, 1.0f}) box(rt, t, "Mark", {0.22f, 0.08f, 0.01f}, {0, s.y * 0.55f, z * (s.z * 0.5f + 0.015f)}, mark);
}

// Overshoots to 1.06 before settling at 1. The last key falls on the clip's length of 0.3, so the
// card ends at its true size.
std::shared_ptr<AnimationClip> popIn() {
  auto c = std::make_shared<AnimationClip>(GiftPanelController::kPopInState, 0.3f, false, KeyInterpolation::Smooth);
  c->scale("", 0.0f, Vec3(0.6f)).scale("", 0.18f, Vec3(1.06f)).scale("", 0.3f, Vec3(1.0f));
  return c;
}

// The tracks find their targets by name, so "Lid" and "Prize" must match the children cratePanel
// puts under the crate. The prize is held at zero until 0.2 and the lid is gone by 0.3, so the two
// overlap briefly and the prize seems to push out.
std::shared_ptr<AnimationClip> crateOpening() {
  auto c = std::make_shared<AnimationClip>(GiftPanelController::kOpenState, 0.55f, false, KeyInterpolation::Smooth);
  c->scale("Lid", 0.0f, Vec3(1.0f)).scale("Lid", 0.1f, Vec3(1.12f, 1.5f, 1.0f)).scale("Lid", 0.3f, Vec3(0.0f, 0.0f, 1.0f));
  c->scale("Prize", 0.0f, Vec3(0.0f)).scale("Prize", 0.2f, Vec3(0.0f)).scale("Prize", 0.42f, Vec3(1.15f));
  c->scale("Prize", 0.55f, Vec3(1.0f));
  return c;
}

// The panel: a card with a crate drawn in the interface's boxes that opens to show what
// was in it.
GameObject& cratePanel(Runtime& rt, Transform& hud, Ref<Text>& caption) {
  GameObject& panel = element(rt, "GiftPanel", hud, {0.5f, 0.0f}, {0, 120}, {340, 250}, {0.5f, 0.0f});
  paint(panel, kPlateDark, false);
  GameObject& title = element(rt, "Title", panel.transform(), {0.5f, 0.0f}, {0, 12}, {320, 40}, {0.5f, 0.0f});
  label(title, "SUPPLY CRATE", 26, TextAlign::Center, kGold);
  GameObject& crate = element(rt, "Crate", panel.transform(), {0.5f, 0.0f}, {0, 70}, {150, 100}, {0.5f, 0.0f});
  paint(crate, {0.50f, 0.36f, 0.20f, 1}, false);
  paint(element(rt, "Band", crate.transform(), {0.5f, 0.5f}, {0, 10}, {150, 18}), {0.78f, 0.55f, 0.12f, 1}, false);
  // The pivot is the lid's bottom edge, set on the crate's top edge, so the opening clip stretches
  // and flattens it from there instead of about its middle.
  GameObject& lid = element(rt, "Lid", crate.transform(), {0.5f, 0.0f}, {0, 0}, {164, 24}, {0.5f, 1.0f});
  paint(lid, {0.30f, 0.21f, 0.11f, 1}, false);
  GameObject& prize = element(rt, "Prize", crate.transform(), {0.5f, 0.0f}, {0, -6}, {300, 44}, {0.5f, 1.0f});
  paint(prize, {0.92f, 0.52f, 0.10f, 0.95f}, false);
  caption = &label(prize, "", 28, TextAlign::Center, kWhite);
  // Matches the first key of the opening clip, so the prize doesn't show before that clip plays.
  prize.transform().setLocalScale(Vec3(0.0f));
  // This animator sits on the crate and the pop-in's on the panel, so each clip drives its own
  // object and its keys don't overwrite the other's scale.
  Animator& opening = crate.addComponent<Animator>();
  opening.addState(GiftPanelController::kOpenState, crateOpening());
  Animator& pop = panel.addComponent<Animator>();
  pop.addState(GiftPanelController::kPopInState, popIn());
  GiftPanelController& controller = panel.addComponent<GiftPanelController>();
  controller.Crate = &crate;
  controller.time = 0.8f;
  controller.showSeconds = 2.2f;
  panel.setActive(false);
  return panel;
}

}  // namespace

GameObject& buildGiftCrate(Runtime& rt, GiftType type, const Vec3& where, float yaw, Transform* parent) {
  GameObject& crate = rt.createObject(type == GiftType::flamer ? "FlameThrowerCrate" : "AmmoCrate", parent);
  crate.transform().setLocalPosition(where);
  crate.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
  crateModel(rt, crate.transform(), type);
  // Walking into it picks it up: a trigger a little larger than the crate.
  crate.addComponent<BoxCollider>(kCrateSize + Vec3(0.5f, 0.6f, 0.5f), Vec3(0.0f, kCrateSize.y * 0.5f + 0.3f, 0.0f))
      .setTrigger(true);
  crate.addComponent<gift>().giftType = type;
  return crate;
}

MissionGifts buildMissionGifts(Runtime& rt, Transform& hud, WeaponRack* rack,
                               const std::vector<SniperSetObjects>& sniperSets) {
  MissionGifts out;
  // The switch: up the right edge, above the key hints' strip and below the auto-shoot
  // toggle, hidden until a flame thrower is picked up.
  GameObject& switchObject = rt.createObject("FlameThrowerSwitch", &hud);
  // The button hangs from the HUD beside the switch object, not under it, so hiding the button
  // leaves the FlameThrougher's own object active.
  Button& button = screen::button(rt, "FlameSwitchButton", hud, {1.0f, 0.5f}, {-236, -195}, {110, 110},
                                  {0.78f, 0.30f, 0.08f, 0.85f}, "SWITCH", 20, true, {1.0f, 0.5f});
  FlameThrougher& flame = switchObject.addComponent<FlameThrougher>();
  flame.SwitchBtn = &button.gameObject();
  flame.PlayerWeaponComponent = rack;
  // Holds a Ref and tests it on each press, since the button may outlast the component; in that
  // case the press does nothing, not even the click sound.
  button.onClick.addListener([f = Ref<FlameThrougher>(&flame)] {
    if (!f) return;
    f->switchGun();
    if (Camera* main = Camera::main()) main->gameObject().sendMessage(msg::audio::PlayWeaponClick);
  });
  out.flameSwitch = &switchObject;

  Ref<Text> caption;
  GameObject& panel = cratePanel(rt, hud, caption);
  out.panel = &panel;

  for (const SniperSetObjects& set : sniperSets) {
    if (!set.player) continue;
    for (auto [type, at] : {std::pair{GiftType::ammo, kAmmoCrateAtPost}, std::pair{GiftType::flamer, kFlameCrateAtPost}}) {
      // Parented to the set's player, so the offset and yaw are taken in that player's frame and
      // the crates land ahead of it whichever way the post faces.
      GameObject& crate = buildGiftCrate(rt, type, at, type == GiftType::ammo ? -20.0f : 25.0f, set.player.get());
      // Dereferenced unchecked because buildGiftCrate has just added the component; keep that so
      // if it changes.
      gift& g = *crate.getComponent<gift>();
      g.panel = &panel;
      g.panelCaption = caption;
      // Ammo then flamer for each set that has a player: three such sets give six entries, and a
      // set without one adds none.
      out.crates.push_back(&crate);
    }
  }
  return out;
}

}  // namespace rl
