/*
 * Covers what a hit or an explosion shows: particle bursts chosen by surface, bullet marks,
 * tracers, and the flash and camera shake of an explosion. Most tests build a box with a given
 * tag, material and collider, hand the shared effects object a hit on it, and compare particle
 * counts, mark objects or tracer counts before and after. The marks live in a fixed ring that is
 * filled in order and then overwritten, so the number and order of earlier shots decide which
 * index a mark has.
 */
#include "KitFixture.h"

#include "platform/fx/CameraShake.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace rl::test {
namespace {

class ImpactEffectsTest : public KitFixture {
 protected:
  // Builds a 2 m box centred at z = 5, so its near face lies at z = 4, where hitOn puts its
  // default point. An empty tag or material leaves that clue out altogether, so a test can choose
  // which one decides the surface.
  GameObject& surface(const std::string& tag, const std::string& material,
                      bool meshCollider = false) {
    GameObject& o = rt().createObject("Surface");
    o.transform().setPosition({0, 1, 5});
    if (!tag.empty()) o.setTag(tag);
    if (!material.empty())
      o.addComponent<MeshRenderer>(primitives::box(), Material::make(Vec4(1), material));
    if (meshCollider) {
      o.addComponent<MeshCollider>(primitives::box(Vec3(2))->toTriangleSoup());
    } else {
      o.addComponent<BoxCollider>(Vec3(2));
    }
    return o;
  }
  // Fills in a hit by hand instead of casting a ray, so the point need not lie on the collider.
  // The normal faces back along -z, towards the shooter.
  RaycastHit hitOn(GameObject& o, const Vec3& point = {0, 1, 4}) {
    RaycastHit hit;
    hit.collider = o.getComponent<Collider>();
    hit.gameObject = &o;
    hit.point = point;
    hit.normal = {0, 0, -1};
    return hit;
  }
  int particlesOf(SurfaceKind k) { return static_cast<int>(effects->emitter(k)->particleCount()); }
};

TEST_F(ImpactEffectsTest, TheSurfaceComesFromTheTagThenTheMaterialThenTheCollider) {
  struct Case {
    const char* tag;
    const char* material;
    bool mesh;
    SurfaceKind expected;
  };
  // The rows set the clues against each other. Dirt beats steel because the tag comes first, and
  // brick beats the mesh collider because the material comes second. A tag that names no surface,
  // like Enemy, falls through to the material, and when nothing matches the answer is Concrete.
  // Material names match on a word inside them, in upper or lower case.
  const Case cases[] = {
      {"Flesh", "uniform", false, SurfaceKind::Flesh},
      {"Water", "", false, SurfaceKind::Water},
      {"Dirt", "steel", false, SurfaceKind::Dirt},
      {"Metal", "", false, SurfaceKind::Metal},
      {"", "Rusty STEEL plate", false, SurfaceKind::Metal},
      {"", "crate wood", false, SurfaceKind::Wood},
      {"", "ground", false, SurfaceKind::Dirt},
      {"", "", true, SurfaceKind::Dirt},
      {"", "brick", true, SurfaceKind::Concrete},
      {"", "", false, SurfaceKind::Concrete},
      {"Enemy", "paint", false, SurfaceKind::Concrete},
  };
  for (const Case& c : cases) {
    GameObject& o = surface(c.tag, c.material, c.mesh);
    // The emitters are shared by all rows, so each row is judged by growth against these counts
    // and not by totals.
    int before[kSurfaceKindCount];
    for (int k = 0; k < kSurfaceKindCount; ++k) before[k] = particlesOf(SurfaceKind(k));
    SurfaceKind got =
        effects->impactEffect(o.getComponent<Collider>(), {0, 1, 4}, false, false, {0, 0, -1});
    EXPECT_EQ(got, c.expected) << c.tag << " / " << c.material;
    // Only the emitter of that surface threw anything up.
    for (int k = 0; k < kSurfaceKindCount; ++k)
      EXPECT_EQ(particlesOf(SurfaceKind(k)) > before[k], SurfaceKind(k) == c.expected)
          << c.tag << " / " << c.material << " emitter " << surfaceName(SurfaceKind(k));
    EXPECT_NE(effects->lastVoice(), nullptr);
    // Destroys the box so that the next row's can take the same place.
    rt().destroy(o);
    frames(60);  // the bursts die away
  }
}

TEST_F(ImpactEffectsTest, TerrainPatchesReadAsTheirDrawnParent) {
  GameObject& terrain = rt().createObject("Terrain");
  terrain.addComponent<MeshRenderer>(primitives::plane(), Material::make(Vec4(1), "ground"));
  GameObject& patch = rt().createObject("Patch", &terrain.transform());
  // The patch has a collider but neither a tag nor a renderer, so its surface can only be found
  // through its parent.
  patch.addComponent<BoxCollider>(Vec3(4, 0.1f, 4));
  EXPECT_EQ(surfaceOf(patch.getComponent<Collider>()), SurfaceKind::Dirt);
  // With no collider there is nothing to read and the default applies. The cast gives the null
  // pointer a definite type for the call.
  EXPECT_EQ(surfaceOf(static_cast<const Collider*>(nullptr)), SurfaceKind::Concrete);
}

TEST_F(ImpactEffectsTest, SoldiersRoundsAndBlowsThrowUpLess) {
  GameObject& o = surface("", "concrete");
  // Returns how many particles one impact adds. No frame is stepped between the two counts, so
  // none can die in between and the difference is the exact burst.
  auto burst = [&](bool npc, bool melee) {
    int before = particlesOf(SurfaceKind::Concrete);
    effects->impactEffect(o.getComponent<Collider>(), {0, 1, 4}, npc, melee, {0, 0, -1});
    return particlesOf(SurfaceKind::Concrete) - before;
  };
  int full = burst(false, false);
  EXPECT_EQ(full, effects->looks[int(SurfaceKind::Concrete)].burst);
  EXPECT_LT(burst(true, false), full);
  EXPECT_LT(burst(false, true), full);
}

TEST_F(ImpactEffectsTest, MarksAreARingOfAtMostNStuckToWhatWasHit) {
  GameObject& fresh = rt().createObject("Effects5");
  // Kept inactive while the component is added, so that maxMarks is set before activation builds
  // the ring with it.
  fresh.setActive(false);
  ImpactEffects& ring = fresh.addComponent<ImpactEffects>();
  ring.maxMarks = 5;
  fresh.setActive(true);
  int built = ring.objectsBuilt();
  ASSERT_EQ(ring.markCapacity(), 5);

  GameObject& door = surface("", "wood");
  // Shots 0 to 4 fill places 0 to 4, then shots 5, 6 and 7 take over places 0, 1 and 2. The newest
  // is therefore mark 2, at x = 0.1 * 7 = 0.7.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(ring.bulletMark(hitOn(door, {0.1f * i, 1, 4}), false));
  EXPECT_EQ(ring.marksShown(), 5);
  EXPECT_EQ(ring.objectsBuilt(), built) << "marks are reused, not built per shot";
  // The newest five: the first three places were taken over.
  GameObject* newest = ring.mark(2);
  EXPECT_NEAR(newest->transform().position().x, 0.7f, 1e-3f);
  EXPECT_EQ(newest->transform().parent(), &door.transform());

  // It rides along with the door.
  door.transform().setPosition({3, 1, 5});
  // The mark is a child of the door, so moving the door from x = 0 to 3 carries it from 0.7 to
  // 3.7.
  EXPECT_NEAR(newest->transform().position().x, 3.7f, 1e-3f);

  // Nothing on flesh, water or a trigger, or without a collider.
  GameObject& soldier = surface("Flesh", "");
  GameObject& pond = surface("Water", "");
  GameObject& zone = surface("", "");
  zone.getComponent<BoxCollider>()->setTrigger(true);
  EXPECT_FALSE(ring.bulletMark(hitOn(soldier), false));
  EXPECT_FALSE(ring.bulletMark(hitOn(pond), false));
  EXPECT_FALSE(ring.bulletMark(hitOn(zone), false));
  // An empty hit has no collider and must be refused without reading through it.
  EXPECT_FALSE(ring.bulletMark(RaycastHit{}, false));

  // A mark whose object was destroyed is made again when its turn comes.
  rt().destroy(door);
  // All five marks were children of the door and went with it.
  frames(1);
  GameObject& wall = surface("", "brick");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ring.bulletMark(hitOn(wall), false));
  EXPECT_EQ(ring.marksShown(), 5);
  // Each of the five shots found its place empty and built one object. The refused hits above
  // added none, or the count would be higher.
  EXPECT_EQ(ring.objectsBuilt(), built + 5);
}

TEST_F(ImpactEffectsTest, AMarkKeepsItsSizeOnAScaledObjectAndAScuffIsWider) {
  GameObject& slab = surface("", "concrete");
  // The scale is uneven, so a mark that simply inherited it would come out stretched; the parent's
  // scale has to be cancelled for each axis.
  slab.transform().setLocalScale({4, 0.5f, 2});
  ASSERT_TRUE(effects->bulletMark(hitOn(slab), false));
  GameObject* hole = effects->mark(0);
  EXPECT_NEAR(hole->transform().lossyScale().x, effects->markSize, 1e-4f);
  EXPECT_NEAR(hole->transform().lossyScale().y, effects->markSize, 1e-4f);
  // Flat on the surface: its up is the hit normal.
  EXPECT_NEAR(glm::dot(hole->transform().up(), Vec3(0, 0, -1)), 1.0f, 1e-3f);
  // The second shot takes the next place, hence mark 1 below.
  ASSERT_TRUE(effects->bulletMark(hitOn(slab), true));
  EXPECT_NEAR(effects->mark(1)->transform().lossyScale().x, effects->meleeMarkSize, 1e-4f);
}

// A hole is round (its picture clear at the corners, dark and solid at the centre),
// stays as it was for its life less the fade, fades out and is put away; the next shot
// that takes its place shows at full strength again.
TEST_F(ImpactEffectsTest, AHoleIsRoundAndFadesAwayAfterItsTime) {
  GameObject& wall = surface("", "brick");
  // A life of 2 s with a fade of 1 s means full strength up to 1.0 s, then a fall to nothing at
  // 2.0 s. The checks come at 0.9 s, 1.5 s and 2.2 s, clear of both turning points.
  effects->markSeconds = 2.0f;
  effects->markFadeSeconds = 1.0f;
  ASSERT_TRUE(effects->bulletMark(hitOn(wall), false));
  GameObject* hole = effects->mark(0);
  // A reference to the renderer's own material pointer, so the checks on the fade below read the
  // material the mark is drawn with.
  auto& material = hole->getComponent<MeshRenderer>()->material;
  ASSERT_TRUE(material && material->texture);
  const Texture& picture = *material->texture;
  // Pixels are stored row by row with four bytes each, the alpha last.
  auto alphaAt = [&](int x, int y) { return picture.pixels()[(y * picture.width() + x) * 4 + 3]; };
  // Reads just the first colour byte, which is enough to tell dark from light.
  auto shadeAt = [&](int x, int y) { return picture.pixels()[(y * picture.width() + x) * 4]; };
  const int w = picture.width(), h = picture.height();
  for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(alphaAt(x, y), 0);
  EXPECT_GT(alphaAt(w / 2, h / 2), 240);
  EXPECT_LT(shadeAt(w / 2, h / 2), 20);
  // Between the centre and the edge, the same distance reads alike in every direction.
  EXPECT_NEAR(alphaAt(w / 2, h / 2 + h / 8), alphaAt(w / 2 + w / 8, h / 2), 40);

  seconds(0.9);
  EXPECT_FLOAT_EQ(material->tint.a, 1.0f);
  seconds(0.6);
  // Halfway through the fade the alpha should be near 0.5; the wide limits do not insist on a
  // particular curve.
  EXPECT_TRUE(hole->activeSelf());
  EXPECT_GT(material->tint.a, 0.2f);
  EXPECT_LT(material->tint.a, 0.8f);
  seconds(0.7);
  EXPECT_FALSE(hole->activeSelf());
  EXPECT_EQ(effects->marksShown(), 0);

  // Its place is taken by the next shot at full strength, on a fresh material of its own.
  for (int i = 0; i < effects->markCapacity(); ++i) ASSERT_TRUE(effects->bulletMark(hitOn(wall), false));
  // The hole had place 0, so a full round of shots fills the other places first and comes back to
  // 0 with the last one.
  EXPECT_TRUE(effects->mark(0)->activeSelf());
  EXPECT_FLOAT_EQ(effects->mark(0)->getComponent<MeshRenderer>()->material->tint.a, 1.0f);
  // Fading changes the material's alpha, so two marks sharing a material would fade together and a
  // new shot could appear half gone.
  EXPECT_NE(effects->mark(0)->getComponent<MeshRenderer>()->material, effects->mark(1)->getComponent<MeshRenderer>()->material);
}

TEST_F(ImpactEffectsTest, TracersUseTheUnderwaterLengthWhenSubmerged) {
  Renderer& renderer = rt().system<Renderer>();
  struct Case {
    float length, underwater;
    bool submerged;
    bool drawn;
  };
  // Only the length that belongs to the current medium counts: 30 in air draws nothing when
  // submerged, as the underwater length is 0, and the other way round. Negative lengths draw
  // nothing either.
  for (Case c : {Case{30, 0, false, true}, Case{30, 0, true, false}, Case{0, 5, true, true},
                 Case{0, 5, false, false}, Case{-3, -3, false, false}}) {
    std::size_t before = renderer.tracerCount();
    effects->tracers({0, 0, 1}, {0, 1.5f, 0}, c.length, c.underwater, c.submerged);
    EXPECT_EQ(renderer.tracerCount() > before, c.drawn)
        << c.length << " " << c.underwater << " " << c.submerged;
  }
  std::size_t before = renderer.tracerCount();
  // A zero direction cannot be normalised, so it has to be turned away although both lengths are
  // valid.
  effects->tracers({0, 0, 0}, {0, 1.5f, 0}, 30, 30, false);
  EXPECT_EQ(renderer.tracerCount(), before) << "no direction, no streak";
  seconds(0.2);
  EXPECT_EQ(renderer.tracerCount(), 0u) << "tracers are short-lived";
}

TEST_F(ImpactEffectsTest, AnExplosionFlashesFadesAndShakesOnlyANearbyCamera) {
  GameObject& cam = rt().createObject("Camera");
  cam.transform().setPosition({0, 1.6f, -10});
  CameraShake& shake = cam.addComponent<CameraShake>();
  // The shake starts out disabled, so any shaking seen below was set off by the explosion.
  shake.setEnabled(false);
  effects->explosionShake = shake;

  // About 10 m from the camera; the second explosion, at z = 200, is about 210 m away.
  effects->explosionEffect({0, 0.5f, 0});
  EXPECT_EQ(effects->explosionsRunning(), 1);
  Light* light = effects->explosionLight(0);
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->enabled());
  EXPECT_FLOAT_EQ(light->intensity, effects->explosionLightIntensity);
  EXPECT_TRUE(shake.shaking());
  frames(6);  // 0.1 s: dimming
  EXPECT_LT(light->intensity, effects->explosionLightIntensity);
  EXPECT_GT(light->intensity, 0.0f);
  // Added to the 0.1 s already stepped, this ends just after the flash, when the light must be
  // switched off and not merely dark.
  seconds(effects->explosionFlashSeconds);
  EXPECT_FALSE(light->enabled());

  // Far away: no shake.
  seconds(1.0);
  // The first shake must have died down, or the check after the far explosion would prove nothing.
  ASSERT_FALSE(shake.shaking());
  effects->explosionEffect({0, 0.5f, 200});
  EXPECT_FALSE(shake.shaking());
  // The first explosion still counts although its light went out over a second ago, so an
  // explosion runs on longer than its flash.
  EXPECT_EQ(effects->explosionsRunning(), 2);
}

}  // namespace
}  // namespace rl::test
