/*
 * Builds the shooting range where a weapon is tried out, and runs its score. The scene builder
 * lays out ground and targets, reads the weapon table, picks the weapon from the preferences, then
 * makes the HUD, the player rig and the weapons and joins them by pointers. The order matters:
 * weapons need the rig, and the scope is dressed from the weapon rack. Afterwards RangeScore polls
 * the targets, which count their own hits, and measures the distance at the screen's centre. The
 * back button leaves through the loading screen.
 */
#include "scenes/RangeScene.h"
#include "common/Langauge_Changer_UI_Text.h"
#include "common/Language_Changer_Manager.h"

#include "audio/play_fx.h"
#include "combat/PaperTarget.h"
#include "combat/RangeDummy.h"
#include "combat/SteelPlate.h"
#include "combat/WeaponBehavior.h"
#include "combat/WeaponTableLoader.h"
#include "common/PrefKeys.h"
#include "hud/HoldButtonInput.h"
#include "hud/ScopeOverlay.h"
#include "meta/Messages.h"
#include "meta/main_menu_1.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AmmoReadout.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/LoadingScreen.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MissionMapBuilder.h"
#include "scenes/PlayerWeapons.h"
#include "scenes/ScopeRifleFinish.h"
#include "scenes/ScreenKit.h"

#include <string>

namespace rl {

namespace {

using namespace screen;

// The chosen weapon, or the first sniper rifle for a number the range can't hold.
int chosenWeapon(const WeaponTable& table) {
  const int n = prefs().getInt(PrefKeys::test_weapon_no, 0);
  if (table.find(n)) return n;
  log::warn("test drive: no weapon {} to try; the bolt-action rifle it is", n);
  // This number is returned without being looked up, so the caller still has to allow for a table
  // that lacks it; the scene builder tests its config pointer before reading the name.
  return 4;
}

std::shared_ptr<Material> mat(Vec4 c, const char* name) { return Material::make(c, name); }

// Draws a unit cube and lets the object's scale bring both the mesh and the unit collider to
// `size`; `at` is the centre, not the foot. Anything parented to the result would inherit that
// stretch, which is why targets are built on unscaled stands and pivots.
GameObject& block(Runtime& rt, const char* name, Transform* parent, Vec3 size, Vec3 at,
                  const std::shared_ptr<Material>& m, bool solid = true) {
  GameObject& o = rt.createObject(name, parent);
  o.addComponent<MeshRenderer>(primitives::box(Vec3(1.0f)), m);
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(size);
  if (solid) o.addComponent<BoxCollider>(Vec3(1.0f));
  return o;
}

void ground(Runtime& rt) {
  auto sand = mat({0.62f, 0.55f, 0.40f, 1}, "RangeGround");
  // One metre thick with its centre at -0.5, so the top surface lies exactly at height 0, where
  // the targets and the player are placed.
  block(rt, "Terrain", nullptr, {160.0f, 1.0f, 460.0f}, {0.0f, -0.5f, 200.0f}, sand);
  // The backstop: an earth bank behind the last dummies.
  block(rt, "Berm", nullptr, {160.0f, 12.0f, 14.0f}, {0.0f, 5.0f, 336.0f}, mat({0.45f, 0.38f, 0.26f, 1}, "Berm"));
  // The firing line: a roof over the bench and a sandbag wall in front of it.
  auto wood = mat({0.42f, 0.30f, 0.18f, 1}, "Bench");
  // The false leaves the bench without a collider, as with the sandbags, distance lines and posts
  // below, so that the furniture of the range does not stop shots or movement.
  block(rt, "Bench", nullptr, {2.4f, 0.08f, 0.8f}, {0.0f, 0.95f, 1.0f}, wood, false);
  for (float x : {-1.0f, 1.0f}) block(rt, "BenchLeg", nullptr, {0.1f, 0.95f, 0.6f}, {x, 0.47f, 1.0f}, wood, false);
  auto bags = mat({0.55f, 0.50f, 0.36f, 1}, "Sandbags");
  for (int i = 0; i < 7; ++i)
    block(rt, "Sandbag", nullptr, {0.9f, 0.3f, 0.45f}, {-3.0f + i * 1.0f, 0.15f, 2.0f}, bags, false);
  // Distance lines across the lanes every 50 m, and a marker post with stripes: one per 50 m.
  auto white = mat({0.92f, 0.92f, 0.88f, 1}, "Line");
  auto red = mat({0.80f, 0.15f, 0.10f, 1}, "Stripe");
  for (int d = 50; d <= 300; d += 50) {
    const float z = static_cast<float>(d);
    block(rt, "DistanceLine", nullptr, {40.0f, 0.02f, 0.35f}, {0.0f, 0.01f, z}, white, false);
    for (float x : {-19.0f, 19.0f}) {
      block(rt, "MarkerPost", nullptr, {0.25f, 2.6f, 0.25f}, {x, 1.3f, z}, white, false);
      // One stripe for each 50 m, from the top down: at 150 m there are three, at heights 2.4,
      // 2.04 and 1.68. At 300 m the sixth is at 0.6, still on the 2.6 m post. The stripes are 0.05
      // wider than the post, so they stand out from its faces.
      for (int s = 0; s < d / 50; ++s)
        block(rt, "MarkerStripe", nullptr, {0.3f, 0.18f, 0.3f}, {x, 2.4f - s * 0.36f, z}, red, false);
    }
  }
}

// `at` is the foot of the stand. The plate and its chain are children of a hinge at the height of
// the bar, so turning the hinge swings both. The frame widens with the plate: size 0.5 puts the
// uprights at 0.55 either side under a bar 1.15 long. Only the plate is solid, so hits on the
// frame or chain are not counted.
void steelPlate(Runtime& rt, Vec3 at, float size) {
  auto steel = mat({0.55f, 0.57f, 0.60f, 1}, "Steel");
  auto paint = mat({0.92f, 0.80f, 0.25f, 1}, "PlatePaint");
  GameObject& stand = rt.createObject("PlateStand");
  stand.transform().setPosition(at);
  for (float x : {-0.5f, 0.5f}) block(rt, "Upright", &stand.transform(), {0.08f, 1.6f, 0.08f}, {x * size * 2.2f, 0.8f, 0}, steel, false);
  block(rt, "Bar", &stand.transform(), {size * 2.3f, 0.06f, 0.06f}, {0, 1.6f, 0}, steel, false);
  GameObject& hinge = rt.createObject("Hinge", &stand.transform());
  hinge.transform().setLocalPosition({0, 1.6f, 0});
  block(rt, "Chain", &hinge.transform(), {0.03f, 0.3f, 0.03f}, {0, -0.15f, 0}, steel, false);
  GameObject& plate = block(rt, "SteelPlate", &hinge.transform(), {size, size, 0.03f}, {0, -0.3f - size * 0.5f, 0}, paint);
  SteelPlate& p = plate.addComponent<SteelPlate>();
  p.hinge = &hinge.transform();
  // The distance from hinge to plate centre, the same sum that places the plate above; change both
  // together. Size 0.5 gives 0.55.
  p.hangLength = 0.3f + size * 0.5f;
  p.ringClip = SteelPlate::makeRing();
  AudioSource& voice = plate.addComponent<AudioSource>(nullptr, false);
  voice.spatialBlend = 0.0f;  // a far plate is heard: it tells the shooter he hit
  p.voice = &voice;
}

// Builds the target in two layers at the same spot: a scaled block and discs to look at, and an
// unscaled sheet that takes the shots.
void paperTarget(Runtime& rt, Vec3 at) {
  auto wood = mat({0.40f, 0.28f, 0.16f, 1}, "Frame");
  GameObject& stand = rt.createObject("PaperStand");
  stand.transform().setPosition(at);
  for (float x : {-0.55f, 0.55f}) block(rt, "Stake", &stand.transform(), {0.06f, 1.9f, 0.06f}, {x, 0.95f, 0.02f}, wood, false);
  GameObject& face = block(rt, "PaperTarget", &stand.transform(), {1.0f, 1.0f, 0.01f}, {0, 1.35f, 0},
                           mat({0.95f, 0.93f, 0.86f, 1}, "Paper"));
  // The rings, flat discs just in front of the paper.
  const Vec4 ringColors[] = {{0.10f, 0.10f, 0.10f, 1}, {0.95f, 0.93f, 0.86f, 1}, {0.10f, 0.10f, 0.10f, 1},
                             {0.85f, 0.15f, 0.10f, 1}};
  const float radii[] = {0.45f, 0.34f, 0.23f, 0.08f};
  // From the largest disc to the smallest: black, paper colour, black, then the red centre. Each
  // smaller disc covers the middle of the one before, which leaves rings.
  for (int i = 0; i < 4; ++i) {
    GameObject& ring = rt.createObject("Ring", &stand.transform());
    ring.addComponent<MeshRenderer>(primitives::cylinder(radii[i], 0.002f, 32), mat(ringColors[i], "Ring"));
    // The shooter stands on the negative z side. The paper's front is at -0.005, and the discs are
    // centred at -0.006, -0.007, -0.008 and -0.009, so each smaller one lies a millimetre nearer
    // and is not hidden by the larger.
    ring.transform().setLocalPosition({0, 1.35f, -0.006f - 0.001f * i});
    ring.transform().setLocalRotation(eulerToQuat({90, 0, 0}));
  }
  // The face object is scaled; the holes go on an unscaled sheet in its place.
  GameObject& sheet = rt.createObject("PaperSheet", &stand.transform());
  sheet.transform().setLocalPosition({0, 1.35f, 0});
  sheet.addComponent<BoxCollider>(Vec3(1.0f, 1.0f, 0.02f));
  // The same 0.45 as the outermost disc; the two have to stay equal for the scoring to match what
  // is drawn.
  sheet.addComponent<PaperTarget>().radius = 0.45f;
  // block() made the face solid by default. Its collider is removed so that shots land on the
  // sheet, which carries the PaperTarget.
  if (auto* c = face.getComponent<BoxCollider>()) rt.destroy(*c);
}

// `distance` serves three times: as the z position, in the object's name and as the value given to
// RangeDummy. The figure hangs on a pivot at the top of the base, 0.08 up, so tilting the pivot
// tips the whole figure, collider included, while the base stays put.
void dummy(Runtime& rt, float distance, float x) {
  auto cloth = mat({0.30f, 0.34f, 0.22f, 1}, "DummyCloth");
  auto skin = mat({0.80f, 0.66f, 0.50f, 1}, "DummyHead");
  auto metal = mat({0.30f, 0.30f, 0.32f, 1}, "DummyBase");
  GameObject& root = rt.createObject("Dummy" + std::to_string(static_cast<int>(distance)));
  root.transform().setPosition({x, 0.0f, distance});
  block(rt, "Base", &root.transform(), {0.7f, 0.08f, 0.5f}, {0, 0.04f, 0}, metal, false);
  GameObject& pivot = rt.createObject("Pivot", &root.transform());
  pivot.transform().setLocalPosition({0, 0.08f, 0});
  Transform& p = pivot.transform();
  GameObject& body = rt.createObject("DummyBody", &p);
  RangeDummy& d = body.addComponent<RangeDummy>();
  d.pivot = &p;
  d.distance = distance;
  // One collider over the whole figure takes the shots.
  body.addComponent<BoxCollider>(Vec3(0.6f, 1.8f, 0.35f), Vec3(0, 0.9f, 0));
  block(rt, "Legs", &p, {0.4f, 0.85f, 0.22f}, {0, 0.43f, 0}, cloth, false);
  block(rt, "Torso", &p, {0.52f, 0.62f, 0.28f}, {0, 1.16f, 0}, cloth, false);
  for (float side : {-0.33f, 0.33f}) block(rt, "Arm", &p, {0.14f, 0.58f, 0.16f}, {side, 1.15f, 0}, cloth, false);
  GameObject& head = rt.createObject("Head", &p);
  head.addComponent<MeshRenderer>(primitives::sphere(0.13f, 14, 10), skin);
  head.transform().setLocalPosition({0, 1.62f, 0});
  block(rt, "Helmet", &p, {0.3f, 0.1f, 0.3f}, {0, 1.73f, 0}, cloth, false);
}

// The range's counters and controls: the same thumb layout as a mission.
struct RangeHud {
  GameObject* controls = nullptr;
  GameObject* crosshair = nullptr;
  GameObject* ammo = nullptr;
  GameObject* zoom = nullptr;
  Text* hits = nullptr;
  Text* title = nullptr;
  Button* back = nullptr;
};

// Lays out the HUD and returns pointers to the parts that the scene builder still has to connect
// to the player, the weapons and the score.
RangeHud rangeHud(Runtime& rt, const std::string& weaponName) {
  RangeHud hud;
  GameObject& root = canvas(rt, "RangeCanvas", 5);
  Transform& r = root.transform();
  GameObject& topBar = element(rt, "TopBar", r, {0.5f, 0.0f}, {0, 0}, {6000, 86}, {0.5f, 0.0f});
  paint(topBar, {0.02f, 0.03f, 0.04f, 0.55f}, false);
  hud.back = &button(rt, "BackButton", r, {0.0f, 0.0f}, {20, 12}, {150, 62}, kGrey, "BACK", 28, false, {0.0f, 0.0f});
  hud.title = &labelKey(element(rt, "Title", r, {0.5f, 0.0f}, {0, 6}, {760, 46}, {0.5f, 0.0f}), "TEST DRIVE {}", weaponName, 32,
                     TextAlign::Center, kGold);
  label(element(rt, "Lanes", r, {0.5f, 0.0f}, {0, 50}, {760, 28}, {0.5f, 0.0f}),
        "PLATES 25 / 100 M  -  PAPER 25 / 50 M  -  DUMMIES 50 / 100 / 200 / 300 M", 18, TextAlign::Center, kMuted);
  GameObject& hitsPlate = element(rt, "HitsPlate", r, {1.0f, 0.0f}, {-20, 12}, {200, 62}, {1.0f, 0.0f});
  paint(hitsPlate, kPlate, false);
  hud.hits = &labelKey(stretched(rt, "Hits", hitsPlate.transform()), "HITS {}", "0", 30, TextAlign::Center, kWhite);

  // The four bars are 16 long and centred 20 from the middle, so each runs from 12 to 28 and
  // leaves an open gap of 24 over the point of aim.
  GameObject& c = element(rt, "Crosshair", r, {0.5f, 0.5f}, {0, 0}, {64, 64});
  for (const auto& [at, size] : {std::pair{Vec2{0, -20}, Vec2{3, 16}}, std::pair{Vec2{0, 20}, Vec2{3, 16}},
                                 std::pair{Vec2{-20, 0}, Vec2{16, 3}}, std::pair{Vec2{20, 0}, Vec2{16, 3}}})
    paint(element(rt, "Bar", c.transform(), {0.5f, 0.5f}, at, size), {1, 1, 1, 0.85f}, false);
  hud.crosshair = &c;

  GameObject& controls = stretched(rt, "Controls", r);
  controls.addComponent<TouchPad>(ScreenRegion::screenUnits({0, 0}, {1, 1}), 0.12f);
  Button& fire = button(rt, "FireButton", controls.transform(), {1.0f, 1.0f}, {-44, -36}, {176, 176},
                        {0.80f, 0.16f, 0.10f, 0.80f}, "FIRE", 36, true, {1.0f, 1.0f});
  fire.gameObject().addComponent<HoldButtonInput>().button = "Fire1";
  // Unlike fire and reload, which feed named inputs, this button gets no action here: its handler
  // needs the player's body, which is built later.
  Button& zoom = button(rt, "ZoomButton", controls.transform(), {1.0f, 1.0f}, {-72, -236}, {120, 120},
                        {0.10f, 0.12f, 0.14f, 0.70f}, "SCOPE", 24, true, {1.0f, 1.0f});
  hud.zoom = &zoom.gameObject();
  Button& reload = button(rt, "ReloadButton", controls.transform(), {1.0f, 1.0f}, {-246, -42}, {110, 110},
                          {0.10f, 0.12f, 0.14f, 0.70f}, "RELOAD", 20, true, {1.0f, 1.0f});
  reload.gameObject().addComponent<HoldButtonInput>().button = "Reload";
  GameObject& ammo = element(rt, "AmmoReadout", controls.transform(), {0.5f, 1.0f}, {-200, -30}, {160, 52}, {0.5f, 1.0f});
  paint(ammo, kPlate, false);
  GameObject& ammoText = stretched(rt, "AmmoText", ammo.transform());
  label(ammoText, "", 30);
  ammoText.addComponent<AmmoReadout>();
  // The weapons are handed this plate, not the child text that carries the AmmoReadout.
  hud.ammo = &ammo;
  hud.controls = &controls;
  return hud;
}

}  // namespace

// Counts the hits of the range's targets for the HUD, and the range under the crosshair for
// the scope's label.
class RangeScore : public Component {
 public:
  Ref<Text> hits;
  Ref<ScopeOverlay> scope;
  Ref<Camera> eye;
  // Starts at 0 to agree with the "HITS 0" the HUD is built with, so the text is first written
  // when a hit is counted.
  int shownHits_ = 0;

  // Adds up the targets' own counters afresh on each call. A new target of these three kinds needs
  // no registering, but a new kind of target needs a loop of its own, and destroying a target
  // takes its hits off the sum.
  int total() const {
    int n = 0;
    for (auto* p : runtime().findObjectsOfType<SteelPlate>()) n += p->hits;
    for (auto* p : runtime().findObjectsOfType<PaperTarget>()) n += p->hits;
    for (auto* d : runtime().findObjectsOfType<RangeDummy>()) n += d->hits;
    return n;
  }

  void LateUpdate() override {
    const int now = total();
    // The text is rebuilt only when the sum differs from the one last shown, not on each frame.
    if (hits && now != shownHits_) {
      shownHits_ = now;
      Langauge_Changer_UI_Text::on(*hits).show("HITS {}", std::to_string(now));
    }
    // This test comes after the hit count on purpose: the score goes on working without a scope or
    // camera, and only the distance label is left out.
    if (!scope || !eye) return;
    const Camera::Ray ray = eye->screenPointToRay({eye->pixelRect().z * 0.5f, eye->pixelRect().w * 0.5f});
    auto hit = runtime().system<PhysicsWorld>().raycast(ray.origin, ray.direction, 2000.0f, 1u);
    // The distance runs from the camera's ray origin and is rounded to whole metres, so 99.6 reads
    // "100 m". A ray that meets nothing within 2000 m clears the label.
    scope->setLabel(hit ? std::to_string(static_cast<int>(std::lround(hit->distance))) + " m" : "");
  }
};

void buildRangeScene(Runtime& rt, const std::filesystem::path& dataDir) {
  Language_Changer_Manager::ensure(rt);
  lightMissionMap(rt);
  RenderSettings& look = rt.system<Renderer>().settings;
  // Set after lightMissionMap, so that these fog distances hold whatever the shared lighting
  // chose.
  look.fogStart = 250.0f;
  look.fogEnd = 1400.0f;
  ground(rt);
  steelPlate(rt, {-6.0f, 0.0f, 25.0f}, 0.35f);
  steelPlate(rt, {-4.0f, 0.0f, 25.0f}, 0.25f);
  steelPlate(rt, {6.0f, 0.0f, 100.0f}, 0.5f);
  paperTarget(rt, {3.0f, 0.0f, 25.0f});
  paperTarget(rt, {-9.0f, 0.0f, 50.0f});
  // Paired by index with kRangeDummyDistances, which must hold at least four entries: the first
  // dummy stands at x -2, the last at 0.
  const float lanes[] = {-2.0f, 0.5f, 3.0f, 0.0f};
  for (int i = 0; i < 4; ++i) dummy(rt, kRangeDummyDistances[i], lanes[i]);

  const WeaponTable table = loadWeaponTableOrFallback(dataDir / "weapons.json");
  const int weapon = chosenWeapon(table);
  const WeaponConfig* config = table.find(weapon);

  RangeHud hud = rangeHud(rt, config ? config->name : "");
  if (hud.title && config) {
    std::string name = config->name;
    // toupper is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the cast to unsigned char. The result replaces the title made with the name as
    // written in the table.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    Langauge_Changer_UI_Text::on(*hud.title).show("TEST DRIVE {}", name);
  }

  PlayerRig rig = PlayerRig::build(rt, Vec3(0.0f, 0.0f, 0.0f));
  rig.mainCamera->farClip = 1200.0f;
  rig.mainCamera->gameObject().addComponent<play_fx>().useGeneratedClips();
  rig.body->hudCanvas = hud.controls;
  rig.body->crosshairObject = hud.crosshair;
  ImpactEffects& effects = rt.createObject("ImpactEffects").addComponent<ImpactEffects>();
  PlayerWeapons weapons = buildPlayerWeapons(rt, rig, table, effects);
  // The list is indexed by weapon number and has empty slots, such as 0 for the empty hands, so
  // each entry is tested.
  for (WeaponBehavior* w : weapons.weapons)
    if (w) w->ammoReadoutObject = hud.ammo;
  ScopeOverlay& scope = buildScopeOverlay(rt, nullptr, 0);
  rig.body->scopePanel = &scope.gameObject();
  if (weapons.rack) dressScopeWithHeldRifle(scope, *weapons.rack);
  if (hud.zoom)
    if (auto* zoom = hud.zoom->getComponent<Button>())
      zoom->onClick.addListener([body = Ref<PlayerBody>(rig.body)] {
        if (body) body->toggleZoom();
      });

  // The chosen weapon in hand from the first frame.
  GameObject& range = rt.createObject("Range");
  RangeScore& score = range.addComponent<RangeScore>();
  score.hits = hud.hits;
  score.scope = &scope;
  score.eye = rig.mainCamera;
  // Comes after the ammo readout and scope are attached, so the first weapon selected already
  // finds them in place.
  if (weapons.rack) weapons.rack->selectWeapon(weapon);

  // Back to the arsenal, on the tab of the weapon tried.
  GameObject& loading = buildLoadingScreen(rt);
  Ref<GameObject> loadingRef(&loading);
  // The handler outlives this function, so it copies the weapon number and a Ref and touches no
  // local. The arsenal tab is stored in a static, which lasts through the change of scene, and is
  // set even if the loading screen is gone.
  hud.back->onClick.addListener([loadingRef, weapon] {
    main_menu_1::reopenArsenalModule = static_cast<int>(weaponClassOf(weapon));
    if (!loadingRef) return;
    // The screen is switched on before the message is sent, since it is hidden until needed and
    // the message requires a receiver.
    loadingRef->setActive(true);
    loadingRef->sendMessage(msg::meta::start_loading, std::string(kMainMenuScene), SendOptions::RequireReceiver);
  });
}

// Only records the builder under the scene's name; the data directory is looked up when the
// builder runs, not at registration.
void registerRangeScene(Runtime& runtime) {
  runtime.registerScene(kRangeScene, [](Runtime& rt) { buildRangeScene(rt, dataDirectory()); });
}

}  // namespace rl
