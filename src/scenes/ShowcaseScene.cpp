/*
 * Builds the valley in code and, for the showcase itself, lays a title and a fire button over it.
 * The world comes first because the overlay needs the ember system it returns, which the button
 * stops and starts. Terrain, houses, tower, soldiers and fire all take their height from the same
 * ground function, so a change to its shape moves them together. Nothing is random: positions and
 * sizes follow from loop indices.
 */
#include "scenes/ShowcaseScene.h"

#include "level/EnvironmentLooks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SoldierClips.h"
#include "platform/anim/SoldierRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/BuildingLooks.h"
#include "scenes/EnvironmentLook.h"
#include "scenes/SoldierPrefab.h"

#include <cmath>

namespace rl {
namespace {

// Rolling hills that rise towards the far ridge; the village sits on the flat middle.
float groundHeight(float x, float z) {
  float hills = 2.2f * std::sin(x * 0.045f) * std::cos(z * 0.05f) + 1.2f * std::sin(x * 0.11f + z * 0.07f);
  float ridge = std::max(0.0f, z - 90.0f) * 0.18f;
  // Zero within 25 of (0, 40), one from 55 outwards: at a distance of 40 it is (40 - 25) / 30 =
  // 0.5, so half the hill height remains. The ridge is added outside this mask and starts only
  // past z = 90; at z = 190 it adds 18.
  float flat = std::clamp((std::hypot(x, z - 40.0f) - 25.0f) / 30.0f, 0.0f, 1.0f);
  return hills * flat + ridge;
}

Vec4 groundColor(const Vec3& p, const Vec3& n) {
  Vec4 grass(0.36f, 0.47f, 0.22f, 1), dry(0.55f, 0.52f, 0.32f, 1), rock(0.45f, 0.42f, 0.38f, 1);
  // The product of sines lies between -1 and 1, so patch stays within 0 to 1 and dry grass never
  // exceeds 60 percent of the mix.
  float patch = 0.5f + 0.5f * std::sin(p.x * 0.21f) * std::sin(p.z * 0.17f);
  Vec4 c = glm::mix(grass, dry, patch * 0.6f);
  // Steepness shows as a small n.y. Rock starts below 0.93 and covers fully at about 0.76; a
  // normal with y 0.85 gives 0.48.
  return glm::mix(c, rock, std::clamp((0.93f - n.y) * 6.0f, 0.0f, 1.0f));
}

GameObject& place(Runtime& rt, const char* name, std::shared_ptr<Mesh> mesh, const Vec4& color,
                  const Vec3& position, Transform* parent = nullptr) {
  GameObject& o = rt.createObject(name, parent);
  // With a parent the position is local to it, otherwise it is in world space.
  if (parent) o.transform().setLocalPosition(position);
  else o.transform().setPosition(position);
  o.addComponent<MeshRenderer>(std::move(mesh), Material::make(color));
  return o;
}

// The soldiers of the mission, standing easy with their rifles at the low ready.
void soldier(Runtime& rt, const Vec3& at, float yaw, int variant, bool aiming) {
  GameObject& root = rt.createObject("Soldier");
  root.transform().setPosition(at);
  root.transform().setEulerAngles({0, yaw, 0});
  // The rig has to exist before dressing, which finds each body part by its path under the root
  // and skips those it cannot find.
  soldier_rig::build(rt, root.transform());
  dressSoldierFigure(rt, root.transform(), soldierLook(SoldierSide::Ally, variant), 0);
  Animator& animator = root.addComponent<Animator>();
  soldier_clips::addStates(animator);
  if (aiming) animator.setTrigger(soldier_clips::kAim);
}

// A title and a button over the scene; the button puts the camp fire out and lights it again.
void overlay(Runtime& rt, ParticleSystem& embers) {
  GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<Canvas>();

  GameObject& title = rt.createObject("Title", &canvas.transform());
  // Anchor and pivot are the same point, so the offset is the gap between the canvas edge and the
  // element's own edge: 28 here, 48 for the button.
  title.addComponent<RectTransform>().place({0.5f, 0.0f}, {0.0f, 28.0f}, {900.0f, 70.0f}, {0.5f, 0.0f});
  Text& titleText = title.addComponent<Text>();
  titleText.text = "RIDGELINE";
  titleText.fontSize = 56.0f;
  titleText.alignment = TextAlign::Center;
  titleText.color = {1.0f, 1.0f, 1.0f, 0.92f};

  GameObject& button = rt.createObject("FireButton", &canvas.transform());
  button.addComponent<RectTransform>().place({0.5f, 1.0f}, {0.0f, -48.0f}, {300.0f, 84.0f}, {0.5f, 1.0f});
  button.addComponent<Image>().color = {0.93f, 0.52f, 0.10f, 1.0f};
  GameObject& label = rt.createObject("Label", &button.transform());
  label.addComponent<RectTransform>().stretch();
  Text& text = label.addComponent<Text>();
  // Matches the starting state, since the world hands over embers that are already playing.
  text.text = "PUT OUT THE FIRE";
  Ref<ParticleSystem> fire(embers);
  Ref<Text> caption(text);
  button.addComponent<Button>().onClick.addListener([fire, caption] {
    if (!fire || !caption) return;
    if (fire->isPlaying()) fire->stop();
    else fire->play();
    // Asks the system again after the toggle, so the caption names what the next press will do.
    caption->setText(fire->isPlaying() ? "PUT OUT THE FIRE" : "LIGHT THE FIRE");
  });
  text.fontSize = 34.0f;
  text.alignment = TextAlign::Center;
  text.verticalAlignment = TextVerticalAlign::Middle;
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

void buildShowcaseScene(Runtime& rt) {
  ParticleSystem& embers = buildShowcaseWorld(rt);
  overlay(rt, embers);
}

ParticleSystem& buildShowcaseWorld(Runtime& rt) {
  GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({-7.0f, 4.5f, -9.0f});
  cam.transform().lookAt(Vec3(4.0f, 2.5f, 30.0f));
  Camera& camera = cam.addComponent<Camera>();
  camera.fieldOfView = 55.0f;
  camera.farClip = 600.0f;

  rt.createObject("Sun").addComponent<Light>(LightType::Directional);
  GameObject& ground = rt.createObject("Terrain");
  ground.addComponent<MeshRenderer>(
      primitives::terrain(120, 120, 4.0f, groundHeight, Vec3(-240.0f, 0.0f, -200.0f), groundColor),
      Material::make(Vec4(1.0f), "ground")).castsShadow = false;
  // The sky, fog and sun of the valley (and the ground's colour) from its look.
  applyEnvironmentLook(rt, loadEnvironmentLooksOrFallback(dataDirectory() / "environments.json").find(kShowcaseLook));

  // The village, built as the mission's villages are.
  std::vector<MissionMap::Building> village;
  for (int i = 0; i < 12; ++i) {
    // Steps of 0.9 radians wind the houses more than one and a half turns round (0, 40), on rings
    // of 14, 21 and 28. House 4 has angle 3.6 and radius 21, which puts it near (-18.8, 30.7).
    float a = i * 0.9f, r = 14.0f + (i % 3) * 7.0f;
    MissionMap::Building b;
    b.name = "Building";
    b.centre = {std::cos(a) * r, 40.0f + std::sin(a) * r};
    // The remainders repeat at different periods, so neighbours differ in width, depth and height;
    // house 4 is 4 by 5 and 4.6 high.
    b.size = {4.0f + (i % 4) * 1.2f, 5.0f + (i % 2) * 2.0f};
    b.yaw = i * 37.0f;
    b.height = 3.0f + (i % 3) * 1.6f;
    village.push_back(b);
  }
  buildBuildingLooks(rt, village, groundHeight, BuildingStyle::Village, rt.createObject("Village").transform());
  // A watch tower on the hill.
  place(rt, "Tower", primitives::cylinder(1.6f, 12.0f, 16), Vec4(0.6f, 0.58f, 0.54f, 1),
        {30.0f, groundHeight(30.0f, 70.0f) + 6.0f, 70.0f});

  // Two files 2.4 apart, in rows 3.2 apart that each shift 0.6 sideways. Man 5 is in the second
  // file of the third row, at x -1.4 and z 8.4.
  for (int i = 0; i < 8; ++i) {
    // A section at a halt below the village: every third man covers the houses, the
    // others stand easy, turned to each other and to the track behind.
    Vec3 p(-5.0f + (i % 2) * 2.4f + (i / 2) * 0.6f, 0.0f, 2.0f + (i / 2) * 3.2f);
    // The halt lies outside the fully flat middle, so each man needs the height at his own spot.
    p.y = groundHeight(p.x, p.z);
    const bool covering = i % 3 == 2;
    // Men 2 and 5 cover, with yaws 0 and 30; the rest turn by 37 degrees per index, so man 1 gets
    // 177.
    soldier(rt, p, covering ? 10.0f * i - 20.0f : 140.0f + 37.0f * i, 0, covering);
  }

  // The camp fire: glowing embers, smoke, and the light they throw.
  Vec3 fire(5.0f, groundHeight(5.0f, 9.0f), 9.0f);
  // The cylinder is centred on its position, so it is raised by half its height of 0.3 to rest on
  // the ground.
  place(rt, "Fire Stones", primitives::cylinder(0.8f, 0.3f, 10), Vec4(0.35f, 0.33f, 0.3f, 1), fire + Vec3(0, 0.15f, 0));
  GameObject& flames = rt.createObject("Fire");
  flames.transform().setPosition(fire + Vec3(0, 0.35f, 0));
  auto& embers = flames.addComponent<ParticleSystem>();
  embers.rateOverTime = 40.0f;
  embers.startLifetime = 0.9f;
  embers.startSpeed = 1.6f;
  embers.spreadAngle = 18.0f;
  embers.emitRadius = 0.35f;
  embers.startSize = 0.5f;
  embers.endSize = 0.15f;
  embers.startColor = {1.0f, 0.65f, 0.2f, 0.95f};
  // Alpha falls to zero by the end of life, so embers fade instead of vanishing abruptly.
  embers.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
  embers.additive = true;
  embers.play();
  // One full lifetime fills the system to its steady count, about 40 * 0.9 = 36 embers.
  embers.prewarm(0.9f);  // start already burning
  // A second system on the same object, so smoke and embers share one origin but keep their own
  // settings.
  auto& smoke = flames.addComponent<ParticleSystem>();
  smoke.rateOverTime = 14.0f;
  smoke.startLifetime = 4.0f;
  smoke.startSpeed = 1.8f;
  smoke.spreadAngle = 12.0f;
  smoke.startSize = 0.5f;
  smoke.endSize = 3.2f;
  // Negative gravity pushes the smoke upwards as it spreads and thins.
  smoke.gravityModifier = -0.02f;
  smoke.startColor = {0.40f, 0.39f, 0.38f, 0.35f};
  smoke.endColor = {0.65f, 0.65f, 0.66f, 0.0f};
  smoke.play();
  // Again a whole lifetime, for about 14 * 4 = 56 puffs in the first frame.
  smoke.prewarm(4.0f);
  Light& glow = flames.addComponent<Light>(LightType::Point);
  glow.color = {1.0f, 0.55f, 0.2f};
  glow.intensity = 2.0f;
  // Reaches man 5, about 6.4 away, but not man 0, about 12 away.
  glow.range = 9.0f;
  // The system belongs to the fire object; callers that keep it should hold a Ref, as the overlay
  // does.
  return embers;
}

}  // namespace rl
