/*
 * Lays out the gun HUD as a tree of flat elements under one stretched panel and hands the parts
 * that move, fill or light up to a MountedGunHud through its fields. Fixed decoration such as the
 * ring, ticks and tracks is painted and not kept. Offsets are in UI units from each element's
 * anchor and grow downwards. The heat fill starts empty, and the warning and the panel start
 * hidden, so nothing shows until the binding acts.
 */
#include "scenes/GunPostHud.h"

#include "combat/GunMount.h"
#include "hud/MountedGunHud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ScreenKit.h"

namespace rl {

using namespace screen;

namespace {
const Vec4 kSight{1.0f, 0.86f, 0.45f, 0.85f};
const Vec4 kScale{1.0f, 1.0f, 1.0f, 0.18f};
const Vec4 kStopIdle{1.0f, 1.0f, 1.0f, 0.35f};
}  // namespace

MountedGunHud& buildGunPostHud(Runtime& rt, Transform& inPlay, GunMount* mount, WeaponRack* rack) {
  GameObject& panel = stretched(rt, "GunPostHud", inPlay);
  Transform& root = panel.transform();
  // Made on an object of its own outside the panel; sitting on the panel, it would be switched off
  // together with it and could not bring it back.
  MountedGunHud& hud = rt.createObject("GunPostHudBinding").addComponent<MountedGunHud>();
  hud.mount = mount;
  hud.rack = rack;
  hud.panel = &panel;

  // The sight: a ring round the crosshair with lead marks under it.
  Image& ring = paint(element(rt, "GunSight", root, {0.5f, 0.5f}, {0, 0}, {96, 96}), kSight, false);
  ring.shape = Image::Shape::Ring;
  ring.ringWidth = 2.5f;
  // The ring is 96 across and ends 48 below the centre, so the marks at 58 and 72 lie 10 and 24
  // under it. The y < 60 test makes the upper mark 22 wide and the lower one 14.
  for (float y : {58.0f, 72.0f})
    paint(element(rt, "LeadMark", root, {0.5f, 0.5f}, {0, y}, {y < 60 ? 22.0f : 14.0f, 2}), kSight, false);

  // Barrel heat, under the sight where the eye is while firing (the foot of the screen
  // is the subtitles' and the rounds').
  GameObject& heat = element(rt, "HeatGauge", root, {0.5f, 0.5f}, {0, 160}, {250, 40});
  paint(heat, kPlate, false);
  label(element(rt, "Caption", heat.transform(), {0.0f, 0.5f}, {10, 0}, {66, 30}, {0.0f, 0.5f}), "HEAT", 17,
        TextAlign::Left, kMuted);
  GameObject& track = element(rt, "HeatBar", heat.transform(), {1.0f, 0.5f}, {-12, 0}, {160, 14}, {1.0f, 0.5f});
  paint(track, {1, 1, 1, 0.12f}, false);
  Image& fill = paint(stretched(rt, "Fill", track.transform()), {0.40f, 0.85f, 0.40f, 1}, false);
  // The fill covers the whole 160-wide track and is cropped rather than resized: an amount of 0.5
  // shows 80 of it.
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.setFillAmount(0.0f);
  hud.heatFill = &fill;

  // Centred at 112 and 50 tall, it covers 87 to 137, between the lower lead mark at 72 and the
  // heat gauge, which begins at 140.
  GameObject& warning = element(rt, "Overheated", root, {0.5f, 0.5f}, {0, 112}, {380, 50});
  paint(warning, {0.30f, 0.03f, 0.02f, 0.80f}, false);
  label(stretched(rt, "Label", warning.transform()), "OVERHEATED", 32, TextAlign::Center,
        {1.0f, 0.42f, 0.30f, 1});
  warning.setActive(false);
  hud.overheatedLabel = &warning;

  // The traverse: a scale under the kill counter, its ends the mount's stops.
  const float half = 200.0f;
  // The extra 24 leaves room for the stops, whose outer edges reach 208 either side of the centre,
  // inside the half width of 212.
  GameObject& traverse = element(rt, "TraverseScale", root, {0.5f, 0.0f}, {0, 104}, {2 * half + 24, 22}, {0.5f, 0.0f});
  paint(element(rt, "Track", traverse.transform(), {0.5f, 0.5f}, {0, 0}, {2 * half, 4}), kScale, false);
  for (float x : {-half / 2, 0.0f, half / 2})
    paint(element(rt, "Tick", traverse.transform(), {0.5f, 0.5f}, {x, 0}, {2, x == 0.0f ? 16.0f : 10.0f}), kScale,
          false);
  // Centred 5 beyond the track's end and 6 wide, the stop spans 202 to 208, so a gap of 2 keeps it
  // apart from the track.
  hud.leftStop = &paint(element(rt, "LeftStop", traverse.transform(), {0.5f, 0.5f}, {-half - 5, 0}, {6, 22}),
                        kStopIdle, false);
  hud.rightStop = &paint(element(rt, "RightStop", traverse.transform(), {0.5f, 0.5f}, {half + 5, 0}, {6, 22}),
                         kStopIdle, false);
  GameObject& tMarker = element(rt, "Marker", traverse.transform(), {0.5f, 0.5f}, {0, 0}, {8, 18});
  paint(tMarker, kSight, false);
  // The marker goes over together with the half width, so the HUD can place it along the track
  // without knowing this layout.
  hud.traverseMarker = tMarker.getComponent<RectTransform>();
  hud.traverseHalfWidth = half;

  // Elevation: a short upright scale left of the sight, clear of the gun in hand.
  const float halfH = 80.0f;
  GameObject& elevation = element(rt, "ElevationScale", root, {0.5f, 0.5f}, {-150, 0}, {22, 2 * halfH + 24});
  paint(element(rt, "Track", elevation.transform(), {0.5f, 0.5f}, {0, 0}, {4, 2 * halfH}), kScale, false);
  paint(element(rt, "Level", elevation.transform(), {0.5f, 0.5f}, {0, 0}, {14, 2}), kScale, false);
  // With y growing downwards, the top stop takes the negative offset and the bottom stop the
  // positive one.
  hud.topStop = &paint(element(rt, "TopStop", elevation.transform(), {0.5f, 0.5f}, {0, -halfH - 5}, {22, 6}),
                       kStopIdle, false);
  hud.bottomStop = &paint(element(rt, "BottomStop", elevation.transform(), {0.5f, 0.5f}, {0, halfH + 5}, {22, 6}),
                          kStopIdle, false);
  GameObject& eMarker = element(rt, "Marker", elevation.transform(), {0.5f, 0.5f}, {0, 0}, {18, 8});
  paint(eMarker, kSight, false);
  hud.elevationMarker = eMarker.getComponent<RectTransform>();
  hud.elevationHalfHeight = halfH;

  panel.setActive(false);
  return hud;
}

}  // namespace rl
