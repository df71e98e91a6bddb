#include "scenes/MissionHud.h"

#include "hud/HoldButtonInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AmmoReadout.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rl {

void StartPanelView::OnEnable() {
  if (view) view->setActive(true);
}

void StartPanelView::OnDisable() {
  if (view) view->setActive(false);
}

void StartPanelView::LateUpdate() {
  if (!view || !source) return;
  view->transform().setPosition(source->transform().position());
  view->transform().setRotation(source->transform().rotation());
  if (auto* c = view->getComponent<Camera>(); c && source->fieldOfView > 0.0f)
    c->fieldOfView = source->fieldOfView;
}

namespace {

GameObject& element(Runtime& rt, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                    Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = rt.createObject(name, &parent);
  o.addComponent<RectTransform>().place(anchor, position, size, pivot);
  return o;
}

Text& label(GameObject& o, const std::string& s, float size, TextAlign align = TextAlign::Center) {
  Text& t = o.addComponent<Text>();
  t.text = s;
  t.fontSize = size;
  t.alignment = align;
  t.verticalAlignment = TextVerticalAlign::Middle;
  t.color = {1, 1, 1, 1};
  return t;
}

GameObject& canvas(Runtime& rt, const char* name, int sortOrder) {
  GameObject& o = rt.createObject(name);
  o.addComponent<Canvas>().sortOrder = sortOrder;
  return o;
}

// Four short bars round an open centre, so the target under it stays visible.
GameObject& crosshair(Runtime& rt, Transform& parent) {
  GameObject& c = element(rt, "Crosshair", parent, {0.5f, 0.5f}, {0, 0}, {64, 64});
  const struct {
    Vec2 at, size;
  } bars[] = {{{0, -20}, {3, 16}}, {{0, 20}, {3, 16}}, {{-20, 0}, {16, 3}}, {{20, 0}, {16, 3}}};
  for (const auto& b : bars)
    element(rt, "Bar", c.transform(), {0.5f, 0.5f}, b.at, b.size).addComponent<Image>().color = {
        1, 1, 1, 0.85f};
  return c;
}

}  // namespace

MissionHud buildMissionHud(Runtime& rt, const std::string& title, const std::string& objective) {
  MissionHud hud;

  // --- start panel: the mission's name and objective over the view from the post ---
  GameObject& start = canvas(rt, "StartPanel", 5);
  GameObject& band =
      element(rt, "Band", start.transform(), {0.5f, 1.0f}, {0, -60}, {1280, 250}, {0.5f, 1.0f});
  band.addComponent<Image>().color = {0.02f, 0.03f, 0.04f, 0.72f};
  label(element(rt, "Title", band.transform(), {0.5f, 0.0f}, {0, 22}, {1100, 70}, {0.5f, 0.0f}),
        title, 54);
  hud.briefing = &label(
      element(rt, "Objective", band.transform(), {0.5f, 0.0f}, {0, 100}, {1100, 44}, {0.5f, 0.0f}),
      objective, 28);
  hud.briefing->color = {0.85f, 0.88f, 0.80f, 1};
  Text& tap = label(
      element(rt, "TapText", band.transform(), {0.5f, 0.0f}, {0, 170}, {1100, 50}, {0.5f, 0.0f}),
      "TAP TO START", 34);
  tap.color = {1.0f, 0.78f, 0.25f, 1};
  // The whole screen is the button: a tap anywhere starts the mission.
  GameObject& tapArea = rt.createObject("TapToStart", &start.transform());
  tapArea.addComponent<RectTransform>().stretch();
  tapArea.addComponent<Image>().color = {0, 0, 0, 0};
  hud.tapToStart = &tapArea.addComponent<Button>();
  hud.startPanel = &start;

  // --- gameplay canvas ---
  GameObject& play = canvas(rt, "GamePlayCanvas", 1);
  GameObject& counter =
      element(rt, "KillCounter", play.transform(), {0.0f, 0.0f}, {24, 20}, {420, 48}, {0.0f, 0.0f});
  counter.addComponent<Image>().color = {0.02f, 0.03f, 0.04f, 0.55f};
  hud.killsText = &label(
      element(rt, "KillsText", counter.transform(), {0.0f, 0.5f}, {16, 0}, {400, 44}, {0.0f, 0.5f}),
      "KILLS 0", 26, TextAlign::Left);
  hud.crosshair = &crosshair(rt, play.transform());
  GameObject& banner = element(rt, "HeadShotBanner", play.transform(), {0.5f, 0.0f}, {0, 110},
                               {420, 64}, {0.5f, 0.0f});
  banner.addComponent<Image>().color = {0.55f, 0.05f, 0.04f, 0.8f};
  label(element(rt, "Label", banner.transform(), {0.5f, 0.5f}, {0, 0}, {420, 64}), "HEADSHOT!", 38);
  banner.setActive(false);
  hud.headShotBanner = &banner;
  GameObject& controls = rt.createObject("Controls", &play.transform());
  controls.addComponent<RectTransform>().stretch();
  // Right thumb: a big fire button, the scope above it, reload beside; the ammunition
  // count sits over them where the eye finds it between shots.
  GameObject& fire = element(rt, "FireButton", controls.transform(), {1.0f, 1.0f}, {-50, -40},
                             {170, 170}, {1.0f, 1.0f});
  fire.addComponent<Image>().color = {0.78f, 0.16f, 0.10f, 0.75f};
  fire.addComponent<Button>();
  fire.addComponent<HoldButtonInput>().button = "Fire1";
  label(element(rt, "Label", fire.transform(), {0.5f, 0.5f}, {0, 0}, {170, 170}), "FIRE", 34);
  hud.fireButton = &fire;
  GameObject& zoom = element(rt, "ZoomButton", controls.transform(), {1.0f, 1.0f}, {-75, -235},
                             {120, 120}, {1.0f, 1.0f});
  zoom.addComponent<Image>().color = {0.10f, 0.12f, 0.14f, 0.65f};
  zoom.addComponent<Button>();
  label(element(rt, "Label", zoom.transform(), {0.5f, 0.5f}, {0, 0}, {120, 120}), "SCOPE", 24);
  GameObject& reload = element(rt, "ReloadButton", controls.transform(), {1.0f, 1.0f}, {-245, -45},
                               {110, 110}, {1.0f, 1.0f});
  reload.addComponent<Image>().color = {0.10f, 0.12f, 0.14f, 0.65f};
  reload.addComponent<Button>();
  reload.addComponent<HoldButtonInput>().button = "Reload";
  label(element(rt, "Label", reload.transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}), "RELOAD", 20);
  hud.reloadButton = &reload;
  GameObject& ammo = element(rt, "AmmoReadout", controls.transform(), {1.0f, 1.0f}, {-215, -170},
                             {160, 52}, {1.0f, 1.0f});
  ammo.addComponent<Image>().color = {0.02f, 0.03f, 0.04f, 0.55f};
  GameObject& ammoText = element(rt, "AmmoText", ammo.transform(), {0.5f, 0.5f}, {0, 0}, {160, 52});
  label(ammoText, "", 30);
  ammoText.addComponent<AmmoReadout>();
  hud.ammoReadout = &ammo;
  hud.controls = &controls;
  hud.zoomButton = &zoom;
  hud.gamePlayCanvas = &play;

  // --- result panel ---
  GameObject& result = canvas(rt, "ResultPanel", 10);
  GameObject& shade = rt.createObject("Shade", &result.transform());
  shade.addComponent<RectTransform>().stretch();
  shade.addComponent<Image>().color = {0, 0, 0, 0.6f};
  hud.resultTitle =
      &label(element(rt, "Title", result.transform(), {0.5f, 0.5f}, {0, -40}, {1100, 90}), "", 64);
  result.setActive(false);
  hud.resultPanel = &result;
  return hud;
}

}  // namespace rl
