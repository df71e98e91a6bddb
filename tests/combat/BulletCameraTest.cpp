/*
 * Drives the golden bullet and its slow-motion camera from launch to clean-up, frame by frame in a
 * real runtime, and checks what the player would see. A shot sets the bullet flying and, if some
 * track suits its distance, starts a sequence on the controller: a camera beside the bullet, then
 * one near the target, then normal time and the HUD again. Bullet, controller, weapon and wave
 * system are tied together by statics such as the golden-bullet flag and the kill count, so each
 * scene starts from reset statics. Further checks cover the data file with its built-in fallback,
 * two small camera helpers, and a whole mission played to its last soldier. Real and game time
 * part company during a shot, so every wait has to be made on the right clock.
 */
#include "MissionFixture.h"
#include "GameStatics.h"
#include "RuntimeFixture.h"

#include "combat/Bullet.h"
#include "combat/BulletTimeController.h"
#include "combat/CharacterDamage.h"
#include "combat/EnemyAnimationController.h"
#include "combat/TimeScaleController.h"
#include "combat/WeaponBehavior.h"
#include "combat/camerarotate.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "meta/LaunchDefaults.h"
#include "platform/anim/SoldierRig.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BulletCameraRig.h"
#include "scenes/MissionScene.h"
#include "scenes/SoldierPrefab.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace rl::test {
namespace {

namespace rig = soldier_rig;

// The real time one step of frames(1) is taken to last; the duration checks allow one such frame,
// plus one percent for rounding.
constexpr double kFrame = 1.0 / 60.0;

// A patch of ground, the player with his weapon camera, the wave system that counts kills,
// the HUD the camera hides, and the bullet camera; a real soldier from the prefab stands
// where a test puts him.
class BulletCameraTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    // Selects OpenAL Soft's null output, so no sound device is needed. The final 0 leaves a value
    // already present in the environment alone.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Several tests expect the kill count to be exactly 1 after one kill, so statics carried over
    // from an earlier test would make them fail.
    resetGameStatics();
    // A fixed seed makes the random draws repeat from run to run, which keeps the track-choice
    // tests stable.
    Random::seed(7);
    rt().beginBuild();
    GameObject& ground = rt().createObject("Ground");
    // The box is 1 unit high and centred at -0.5, which puts its upper face at y = 0, the height
    // at which soldiers are placed.
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<BoxCollider>(Vec3(600.0f, 1.0f, 600.0f));
    rt().createObject("Roster").addComponent<NpcRoster>();
    player = PlayerRig::build(rt(), Vec3(0.0f), 0.0f);
    weaponCamera = &rt().createObject("WeaponCamera", &player.camera->transform());

    GameObject& wavesObject = rt().createObject("WaveSystem");
    wavesObject.setTag("wavesystem");
    waves = &wavesObject.addComponent<EnemyWaveSystem>();
    waves->CombinedNewGamePlayLevels = {CombinedGamePlayLevels{}};
    GameObject& starterObject = rt().createObject("GameStarter");
    // The starter's object is inactive; it is here to fill the wave system's StarterScript
    // reference, not to start a mission.
    starterObject.setActive(false);
    waves->StarterScript = &starterObject.addComponent<game_starter>();

    canvas = &rt().createObject("GamePlayCanvas");
    controls = &rt().createObject("Controls", &canvas->transform());

    // The rifle stays switched off: only its golden-bullet data and the launch are used.
    GameObject& rifle = rt().createObject("Rifle");
    rifle.setActive(false);
    weapon = &rifle.addComponent<WeaponBehavior>();
    // The launch speed. At 180 units a second a 12-unit shot in normal time takes about 0.07 s,
    // and the cart speed further down is derived from it.
    weapon->shootingForce = 180.0f;
    weapon->body = player.body;
    GameObject& muzzle = rt().createObject("Muzzle", &player.camera->transform());
    // Shots start here and not at the player's origin, so tests that depend on an exact distance
    // measure it from muzzle().
    muzzle.transform().setLocalPosition({0.1f, -0.1f, 0.5f});
    weapon->golden_bullet_pos = &muzzle.transform();
    rt().endBuild();
    frames(1);
  }

  void TearDown() override {
    // The statics outlive the fixture, so they are cleared on the way out as well, for whatever
    // runs next in the process.
    resetGameStatics();
  }

  void build(const BulletCameraData& data) {
    // Replaces cam without destroying an earlier rig. A test that builds more than once must first
    // destroy the old controller's object. The two objects in the braces are those the camera
    // hides during a sequence.
    cam = buildBulletCamera(rt(), data, {canvas, controls});
    // Links the weapon to the new rig; this has to be repeated after each build because the
    // controller is a new one.
    cam.arm(*weapon);
    frames(1);
  }

  // Stopped as the golden shot stops him: no walking, shooting or animation.
  GameObject& soldierAt(const Vec3& at) {
    GameObject& root = rt().createObject("Soldier");
    root.transform().setPosition(at);
    // The player is built at the origin with yaw 0, so a yaw of 180 turns the soldier round to
    // face him.
    root.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    buildSoldier(root, SoldierSide::Enemy, 0);
    // The prefab's components get two frames of life before they are switched off, and one more
    // frame afterwards lets the frozen pose settle before a test reads positions from it.
    frames(2);
    if (auto* s = root.getComponent<NpcShooter>()) s->setEnabled(false);
    if (auto* a = root.getComponent<EnemyAnimationController>()) a->DisableAnimator();
    if (auto* n = root.getComponent<NavAgent>()) n->setEnabled(false);
    // Used without a null check, unlike the three above: a soldier without an NpcAgent would be no
    // use to these tests.
    root.getComponent<NpcAgent>()->setEnabled(false);
    frames(1);
    return root;
  }

  static GameObject& part(GameObject& soldier, std::string_view name) {
    // The result of find is dereferenced at once, so the name must be a part that the rig really
    // has.
    return soldier.transform().find(rig::pathOf(name))->gameObject();
  }

  Vec3 muzzle() const { return weapon->golden_bullet_pos->position(); }

  // The golden shot, as the weapon hands it over: the struck collider and the hit point.
  Bullet* fire(GameObject& struck, const Vec3& point) {
    // The struck object must carry a Collider itself; one on a parent or child isn't looked for.
    launchGoldenBullet(*weapon, cam.controller, *struck.getComponent<Collider>(), point);
    // Null when the launch made no bullet, which the test without a prefab relies on. With a
    // bullet already in the scene this could return that one, so it suits one shot at a time.
    return rt().findObjectOfType<Bullet>();
  }

  BulletTimeController& controller() { return *cam.controller; }
  float scale() { return rt().time().timeScale(); }
  double realNow() { return rt().time().unscaledTime(); }

  // Runs until the sequence is over (or `limit` real seconds have gone).
  void runSequence(double limit = 400.0) {
    // The limit counts unscaled time. At a scale of 0.02 one game second takes 50 real ones, so a
    // limit in game time would hardly advance. Reaching it is silent: a caller that needs the end
    // must check sequenceRunning() itself.
    double until = realNow() + limit;
    while (controller().sequenceRunning() && realNow() < until) frames(1);
  }

  PlayerRig player;
  GameObject* weaponCamera = nullptr;
  EnemyWaveSystem* waves = nullptr;
  GameObject* canvas = nullptr;
  GameObject* controls = nullptr;
  WeaponBehavior* weapon = nullptr;
  BulletCamera cam;
};

// Leaves one track on each side, so the random draw has nothing to choose between and a test gets
// the same camera whatever the seed.
BulletCameraData oneTrackEachSide(float slowTimeScale = 0.1f, float finishing = 2.5f,
                                  float changeAt = 3.0f) {
  BulletCameraData d = fallbackBulletCameraData();
  d.slowTimeScale = slowTimeScale;
  d.finishingCameraDuration = finishing;
  d.distanceToChangeCamera = changeAt;
  d.bulletTracks.resize(1);
  // The range 0 to 5000 holds every distance used with this set, so a sequence starts for each of
  // those shots.
  d.bulletTracks[0].minDistance = 0;
  d.bulletTracks[0].maxDistance = 5000;
  d.targetTracks = {d.targetTracks.back()};  // high in front: clear over open ground
  return d;
}

// --- the time scale ---

TEST_F(BulletCameraTest, AFortyUnitShotSlowsToTwoHundredthsThenAFifthThenCloseInThenBack) {
  // The flight is recorded first and judged afterwards, because the rules for a frame depend on
  // where the camera switch falls, and that isn't known until the run is over.
  build(oneTrackEachSide(0.1f, 2.5f, 3.0f));
  GameObject& soldier = soldierAt({0.0f, 0.0f, 40.0f});
  GameObject& chest = part(soldier, rig::kChest);
  Vec3 point = chest.transform().position();
  // The soldier stands so that the round starts 40 units from its point.
  soldier.transform().setPosition(soldier.transform().position() +
                                  Vec3(0, 0, 40.0f - glm::distance(muzzle(), point)));
  frames(1);
  // Moving the soldier moved his chest too, so the earlier point is stale. If it had been 39.4
  // units from the muzzle, he was pushed back 0.6 along z.
  point = chest.transform().position();
  // The push was along z alone while the line of fire is slightly slanted, so the distance comes
  // out near 40 and not exactly 40.
  ASSERT_NEAR(glm::distance(muzzle(), point), 40.0f, 0.01f);

  double start = rt().time().time();
  Bullet* bullet = fire(chest, point);
  ASSERT_NE(bullet, nullptr);
  ASSERT_TRUE(controller().sequenceRunning());
  // Checked before a single frame has run: the slow opening is set by the launch itself, not by
  // the first update.
  EXPECT_FLOAT_EQ(scale(), 0.02f);
  EXPECT_FLOAT_EQ(bullet->GetBulletSpeed(), 5.0f);

  struct Sample {
    double game;
    double real;
    float scale;
    float distance;
    bool switched;
    float speed;
  };
  std::vector<Sample> trace;
  double until = realNow() + 400.0;
  while (controller().sequenceRunning() && realNow() < until) {
    // The distance the frame starts from is the one its rules read.
    Bullet* b = controller().activeBullet.get();
    // -1 stands for a bullet that no longer exists.
    float distance = b ? glm::distance(b->transform().position(), point) : -1.0f;
    frames(1);
    b = controller().activeBullet.get();
    // Scale, camera flag and speed are read after the frame, while the distance is from before it.
    // That pairs each result with the input that led to it.
    trace.push_back({rt().time().time() - start, realNow(), scale(), distance,
                     controller().isLastCameraActive, b ? b->GetBulletSpeed() : -1.0f});
  }
  ASSERT_FALSE(controller().sequenceRunning()) << "the sequence never ended";

  // sw becomes the index of the first frame in which the target-side camera is active. It splits
  // the trace into the flight before it and the finish after it.
  std::size_t sw = 0;
  while (sw < trace.size() && !trace[sw].switched) ++sw;
  // One sample beyond the switch is needed, because the scale is checked on the following frame
  // too.
  ASSERT_LT(sw + 1, trace.size());
  bool sawFlight = false, sawClose = false;
  for (std::size_t i = 0; i < sw; ++i) {
    const Sample& s = trace[i];
    SCOPED_TRACE("frame " + std::to_string(i));
    // Half a second of real time at 0.02, then the flight at 0.05, at a speed that brings
    // the round in about flightRealSeconds later (never slower than 25).
    double real = s.real - trace.front().real + kFrame;
    // Nearness is tested first, as it outranks the clock. The first sample was taken one frame
    // after launch, so sample i lies at (i + 1) / 60 s: sample 28 at 0.483 still expects 0.02,
    // sample 29 at 0.5 expects 0.05. The 1e-9 keeps rounding from moving that border by a frame.
    float expected = s.distance < 6.0f ? 0.15f : real < 0.5 - 1e-9 ? 0.02f : 0.05f;
    EXPECT_FLOAT_EQ(s.scale, expected);
    // The speed is checked from one frame after the opening ends, which leaves the bullet a frame
    // to take up its flight speed.
    if (real > 0.5 + kFrame && s.distance >= 6.0f) {
      sawFlight = true;
      EXPECT_GE(s.speed, 25.0f);
    }
    sawClose = sawClose || expected == 0.15f;
  }
  // Without these two flags the loop could pass with a trace that had no flight or no close
  // approach in it.
  EXPECT_TRUE(sawFlight);
  EXPECT_TRUE(sawClose);
  EXPECT_LT(trace[sw].distance, 3.0f);
  EXPECT_GE(trace[sw - 1].distance, 3.0f) << "it switches on the first frame inside 3 units";
  EXPECT_FLOAT_EQ(trace[sw].scale, 0.1f) << "the switch slows to slowTimeScale";
  EXPECT_FLOAT_EQ(trace[sw + 1].scale, 0.15f) << "inside 6 units the next frame's rule wins";
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  // The last sample belongs to the frame that ended the sequence, so the difference is the time
  // the target-side camera was held.
  EXPECT_NEAR(trace.back().real - trace[sw].real, 2.5, kFrame * 1.01);
}

// The slow scale and the duration differ from case to case. Were the hold counted in game time, a
// scale below 1 would stretch it well past the tolerance.
TEST_F(BulletCameraTest, TheTargetSideCameraIsHeldForTheFinishingDurationInRealTime) {
  struct Case {
    float slowTimeScale;
    float finishing;
  };
  for (Case c : {Case{0.1f, 2.5f}, Case{0.5f, 1.0f}, Case{0.01f, 4.0f}}) {
    SCOPED_TRACE("slowTimeScale " + std::to_string(c.slowTimeScale));
    // Each case on a fresh controller, the shot from close by to keep the run short.
    if (cam.controller) rt().destroy(cam.controller->gameObject());
    // Switching at 5.5 units on a shot of about 9 leaves a short flight before the target-side
    // camera takes over.
    build(oneTrackEachSide(c.slowTimeScale, c.finishing, 5.5f));
    GameObject& soldier = soldierAt({0.0f, 0.0f, 9.0f});
    GameObject& chest = part(soldier, rig::kChest);
    fire(chest, chest.transform().position());
    ASSERT_TRUE(controller().sequenceRunning());
    EXPECT_FALSE(controls->activeSelf()) << "and the touch controls";
    ASSERT_TRUE(cam.brain->gameObject().activeSelf()) << "the brain's object is shown";
    EXPECT_FALSE(canvas->activeSelf()) << "the HUD goes for the shot";
    while (!controller().isLastCameraActive) frames(1);
    // Taken on the real clock, at the first frame in which the switch is visible.
    double switched = realNow();
    EXPECT_TRUE(controller().dollyInstance) << "a target-side cart is placed";
    while (controller().sequenceRunning()) {
      EXPECT_LT(scale(), 1.0f) << "slow time lasts until the finish";
      frames(1);
    }
    // The hold is seen in whole frames, so it may be off by one of them.
    EXPECT_NEAR(realNow() - switched, c.finishing, kFrame * 1.01);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FALSE(Bullet::is_golden_bullet);
    EXPECT_FALSE(cam.brain->gameObject().activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    // The objects are looked for one frame after the finish, which gives the runtime time to carry
    // out their destruction.
    frames(1);
    EXPECT_EQ(rt().findObjectOfType<Bullet>(), nullptr) << "the bullet is cleared away";
    EXPECT_EQ(rt().findObjectOfType<DollyCart>(), nullptr) << "and the camera copies with it";
    // The next case puts its soldier in the same place, so this one has to be out of the line of
    // fire first.
    rt().destroy(soldier);
    frames(1);
  }
}

TEST_F(BulletCameraTest, AShotInsideTheSwitchDistanceStillEndsInNormalTime) {
  // The camera switches before the opening half second is over; its timer mustn't bring
  // slow time back once the finish has restored it.
  build(oneTrackEachSide(0.1f, 1.0f, 4.0f));
  // Three units away with a switch distance of 4, so the shot already begins inside the zone where
  // the camera changes.
  GameObject& soldier = soldierAt({0.0f, 0.0f, 3.0f});
  GameObject& chest = part(soldier, rig::kChest);
  fire(chest, chest.transform().position());
  ASSERT_TRUE(controller().sequenceRunning());
  runSequence();
  ASSERT_FALSE(controller().sequenceRunning());
  // Far longer than the half-second opening, so a timer still pending from it would have gone off
  // before the scale is read.
  seconds(30.0);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

// --- the bullet and the kill ---

TEST_F(BulletCameraTest, TheBulletKillsTheFrozenSoldierOnArrivalAndTheWaveSystemCountsIt) {
  build(fallbackBulletCameraData());
  GameObject& soldier = soldierAt({2.0f, 0.0f, 30.0f});
  GameObject& chest = part(soldier, rig::kChest);
  Vec3 point = chest.transform().position();
  Bullet* bullet = fire(chest, point);
  ASSERT_NE(bullet, nullptr);
  // Only the arrival here: the touch on the way has a test of its own.
  bullet->getComponent<SphereCollider>()->setEnabled(false);
  EXPECT_TRUE(Bullet::is_golden_bullet);
  EXPECT_FALSE(weaponCamera->activeSelf()) << "the weapon's camera goes with the bullet";
  // Both vectors have unit length, so their dot product can't exceed 1 beyond rounding. The bound
  // that matters comes next: 0.999 means within about 2.6 degrees.
  EXPECT_LT(glm::dot(bullet->transform().forward(),
                     glm::normalize(chest.transform().position() - muzzle())),
            1.0f + 1e-4f);
  EXPECT_GT(glm::dot(bullet->transform().forward(),
                     glm::normalize(chest.transform().position() - muzzle())),
            0.999f)
      << "it faces the struck part";
  CharacterDamage& damage = *soldier.getComponent<CharacterDamage>();
  // The raw pointer would dangle once the bullet is destroyed. The Ref turns false then, and it is
  // checked after each frame before the pointer is used again.
  Ref<Bullet> flying(bullet);
  float lastDistance = glm::distance(bullet->transform().position(), point);
  double until = realNow() + 200.0;
  while (!bullet->isEnemyShot && realNow() < until) {
    EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f) << "he lives until the bullet is there";
    frames(1);
    ASSERT_TRUE(flying);
    float d = glm::distance(bullet->transform().position(), point);
    // The distance may not grow from one frame to the next; the small allowance is for rounding.
    EXPECT_LE(d, lastDistance + 1e-4f) << "straight at its point";
    lastDistance = d;
  }
  ASSERT_TRUE(bullet->isEnemyShot);
  EXPECT_TRUE(damage.isDead());
  EXPECT_TRUE(damage.ragdollActive);
  // Read through the wave system's static, so this covers the report of the death as well as the
  // damage.
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_FLOAT_EQ(chest.getComponent<Rigidbody>()->mass(), 100.0f);
  EXPECT_FALSE(bullet->bullet_mesh->activeSelf()) << "hidden on arrival";
  EXPECT_LE(glm::distance(bullet->transform().position(), point), Bullet::kArrivalDistance);
  EXPECT_FLOAT_EQ(bullet->GetBulletSpeed(), 2.0f);
  // Arrival and finish are separate moments: the kill is done, but the flag that holds the weapons
  // back stays up until the sequence ends.
  EXPECT_TRUE(Bullet::is_golden_bullet) << "the bullet drifts on until the finish";
  runSequence();
  EXPECT_FALSE(Bullet::is_golden_bullet);
  // The bullet goes on drifting near the body after arrival, so a second count would show up here.
  EXPECT_EQ(GameManager::soldier_killed, 1) << "one kill, counted once";
}

// Covers the path the arrival test switches off: the bullet's own collider meets a body before the
// aimed point. The post is no soldier, so a kill can come from that touch alone.
TEST_F(BulletCameraTest, OnTheWayAFleshTouchCountsAndAPointWithoutASoldierDealsNothing) {
  struct Case {
    const char* name;
    bool soldierInTheWay;
    bool soldierDead;
    bool kills;
  };
  for (Case c : {Case{"a living soldier in the way", true, false, true},
                 Case{"a dead soldier in the way", true, true, false},
                 Case{"nobody in the way", false, false, false}}) {
    SCOPED_TRACE(c.name);
    // The loop shares one fixture, so the count is put back by hand for each case.
    GameManager::soldier_killed = 0;
    if (cam.controller) rt().destroy(cam.controller->gameObject());
    build(oneTrackEachSide(0.1f, 2.5f, 3.0f));
    // The round is aimed at a post behind where a soldier may stand: no soldier at its point.
    GameObject& post = rt().createObject("Post");
    // Centred at 1.2 with a height of 2.4, the post stands on the ground. It is 0.2 deep, so its
    // front face is at z = 11.9, where the point is set.
    post.transform().setPosition({0.0f, 1.2f, 12.0f});
    post.addComponent<BoxCollider>(Vec3(0.2f, 2.4f, 0.2f));
    GameObject* soldier = c.soldierInTheWay ? &soldierAt({0.0f, 0.0f, 8.0f}) : nullptr;
    // Down already, though still where he stood: his body mustn't take the round.
    if (soldier && c.soldierDead) soldier->getComponent<CharacterDamage>()->hitPoints = 0.0f;
    // Read after the dead case has had its hit points cleared, so only kills made by this shot
    // enter the difference.
    int killsBefore = GameManager::soldier_killed;
    // At chest height, through where the soldier stands, to the post's front.
    Vec3 point(muzzle().x, muzzle().y - 0.2f, post.transform().position().z - 0.1f);
    Bullet* bullet = fire(post, point);
    ASSERT_NE(bullet, nullptr);
    Ref<Bullet> flying(bullet);
    // Waits for arrived() and not for isEnemyShot, because two of the three cases never set the
    // latter.
    double until = realNow() + 200.0;
    while (flying && !bullet->arrived() && realNow() < until) frames(1);
    ASSERT_TRUE(flying);
    EXPECT_EQ(GameManager::soldier_killed - killsBefore, c.kills ? 1 : 0);
    EXPECT_EQ(bullet->isEnemyShot, c.kills);
    if (c.kills) {
      EXPECT_TRUE(soldier->getComponent<CharacterDamage>()->isDead());
      // The soldier is at z = 8 and the point at 11.9. A bullet stopped before 10.9 can't have
      // been acting on the post.
      EXPECT_LT(bullet->transform().position().z, point.z - 1.0f) << "it struck on the way";
      EXPECT_TRUE(bullet->bullet_mesh->activeSelf()) << "the mesh goes a moment later";
      // This wait runs on the game clock, so slow time lengthens it: at a scale of 0.1 a quarter
      // of a game second takes 2.5 real ones.
      double game = rt().time().time();
      while (rt().time().time() < game + 0.25 && flying) frames(1);
      ASSERT_TRUE(flying);
      EXPECT_FALSE(bullet->bullet_mesh->activeSelf());
    } else {
      EXPECT_TRUE(bullet->bullet_mesh->activeSelf()) << "nothing struck, nothing hidden";
    }
    runSequence();
    EXPECT_FALSE(Bullet::is_golden_bullet);
    if (soldier) rt().destroy(*soldier);
    rt().destroy(post);
    frames(1);
  }
}

// The one track left serves 100 to 200 units and the shot is about 12, so no camera can be drawn.
// The bullet must then fly, kill and clear itself away without a sequence to do it.
TEST_F(BulletCameraTest, AShotNoTrackServesStillKillsAndTheWeaponsComeBack) {
  BulletCameraData d = fallbackBulletCameraData();
  d.bulletTracks.resize(1);
  d.bulletTracks[0].minDistance = 100;
  d.bulletTracks[0].maxDistance = 200;
  build(d);
  GameObject& soldier = soldierAt({0.0f, 0.0f, 12.0f});
  GameObject& chest = part(soldier, rig::kChest);
  Bullet* bullet = fire(chest, chest.transform().position());
  ASSERT_NE(bullet, nullptr);
  EXPECT_FALSE(controller().sequenceRunning()) << "no camera for a 12 m shot";
  EXPECT_FALSE(cam.brain->gameObject().activeSelf());
  EXPECT_TRUE(canvas->activeSelf()) << "the HUD stays";
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_TRUE(Bullet::is_golden_bullet);
  seconds(0.5);  // 12 m at 180 m/s, and it is there
  EXPECT_TRUE(soldier.getComponent<CharacterDamage>()->isDead());
  EXPECT_EQ(GameManager::soldier_killed, 1);
  // Two seconds after launch in all: time for the bullet to remove itself and lower the flag with
  // no controller involved.
  seconds(1.5);
  EXPECT_EQ(rt().findObjectOfType<Bullet>(), nullptr) << "left to itself, it clears away";
  EXPECT_FALSE(Bullet::is_golden_bullet) << "so the weapons fire again";
}

// Two protections around a flight in progress: another launch must not add a bullet, and
// destroying the controller must undo slow time without the normal finish.
TEST_F(BulletCameraTest, ASecondGoldenShotWhileOneFliesIsIgnoredAndLeavingTheSceneRestoresTime) {
  build(fallbackBulletCameraData());
  GameObject& soldier = soldierAt({0.0f, 0.0f, 30.0f});
  GameObject& chest = part(soldier, rig::kChest);
  Bullet* first = fire(chest, chest.transform().position());
  ASSERT_NE(first, nullptr);
  // Aimed at a different collider from the first, so the refusal doesn't depend on hitting the
  // same part twice.
  launchGoldenBullet(*weapon, cam.controller, *part(soldier, rig::kHead).getComponent<Collider>(),
                     part(soldier, rig::kHead).transform().position());
  EXPECT_EQ(rt().findObjectsOfType<Bullet>().size(), 1u);
  EXPECT_EQ(controller().activeBullet.get(), first);
  frames(10);
  // Ten frames are about 0.17 s of real time, still within the opening at 0.02. This makes sure
  // time is slow before the controller goes.
  ASSERT_LT(scale(), 0.1f);
  rt().destroy(controller().gameObject());
  frames(1);
  EXPECT_FLOAT_EQ(scale(), 1.0f) << "a scene going away mid-shot leaves normal time behind";
  EXPECT_FALSE(Bullet::is_golden_bullet);
}

TEST_F(BulletCameraTest, WithoutABulletPrefabTheGoldenShotKillsOutright) {
  build(fallbackBulletCameraData());
  // A name with no prefab behind it. The launch can't make a bullet, so it has to deal the damage
  // at once and leave the flag down; a raised flag would have no bullet to lower it.
  weapon->bulletPrefab = "no_such_bullet";
  GameObject& soldier = soldierAt({0.0f, 0.0f, 30.0f});
  GameObject& chest = part(soldier, rig::kChest);
  EXPECT_EQ(fire(chest, chest.transform().position()), nullptr);
  EXPECT_TRUE(soldier.getComponent<CharacterDamage>()->isDead());
  EXPECT_EQ(GameManager::soldier_killed, 1);
  EXPECT_FALSE(Bullet::is_golden_bullet);
  EXPECT_FALSE(controller().sequenceRunning());
}

// --- choices ---

TEST_F(BulletCameraTest, TheTargetSideClearanceTestLooksForExcludedLayersInsideTheTurnedBox) {
  GameObject& target = rt().createObject("Target");
  // At y = 1.3 the bottom of the 1-unit-high box is at 0.8, clear of the ground, which would
  // otherwise count as scenery. The spot is also far from the player at the origin.
  target.transform().setPosition({50.0f, 1.3f, 50.0f});
  GameObject& trackObject = rt().createObject("Track");
  // Size first, then centre: around an unturned target the box spans x from 2 to 3, y from -0.5 to
  // 0.5 and z from -1.5 to 1.5.
  auto& box = trackObject.addComponent<BoxCollider>(Vec3(1.0f, 1.0f, 3.0f), Vec3(2.5f, 0.0f, 0.0f));
  // The collider only lends its measurements to the check. Disabled, it can't be found as an
  // obstacle itself.
  box.setEnabled(false);
  auto& track = trackObject.addComponent<RigEnemyPathController>();
  track.boxCollider = &box;
  // Layers 0 and 1 block the camera; a body on another layer, such as 13 in the table, may stand
  // inside the box.
  track.excludedMasks = {0, 1};
  auto& open = rt().createObject("OpenAir").addComponent<RigBulletPathController>();

  struct Case {
    const char* name;
    Vec3 wallOffset;  // from the target
    int layer;
    bool trigger;
    float yaw;
    bool clear;
  };
  // Walls are 0.4 cubes placed relative to the target. With a yaw of 90 the box's centre swings
  // from (2.5, 0, 0) to (0, 0, -2.5), so a wall behind the target now blocks and one at the old
  // place doesn't.
  const Case cases[] = {
      {"nothing near", {30, 0, 0}, 0, false, 0, true},
      {"scenery inside", {2.5f, 0, 1.0f}, 0, false, 0, false},
      {"a breakable inside", {2.5f, 0, -1.0f}, 1, false, 0, false},
      {"a soldier inside", {2.5f, 0, 0}, 13, false, 0, true},
      {"a trigger inside", {2.5f, 0, 0}, 0, true, 0, true},
      {"scenery on the other side", {-2.5f, 0, 0}, 0, false, 0, true},
      {"turned: the box swings behind", {0, 0, -2.5f}, 0, false, 90, false},
      {"turned: the old side is free", {2.5f, 0, 0}, 0, false, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& wall = rt().createObject("Wall");
    wall.setLayer(c.layer);
    wall.transform().setPosition(target.transform().position() + c.wallOffset);
    wall.addComponent<BoxCollider>(Vec3(0.4f)).setTrigger(c.trigger);
    // One frame lets physics take in the new wall before it is queried, and the one after destroy
    // lets it go before the next case.
    frames(1);
    Quat turn = eulerToQuat({0.0f, c.yaw, 0.0f});
    EXPECT_EQ(track.CheckIfPathISClear(&target.transform(), 0.0f, turn), c.clear);
    EXPECT_TRUE(open.CheckIfPathISClear(&target.transform(), 0.0f, turn)) << "always clear";
    rt().destroy(wall);
    frames(1);
  }
}

// Which bullet tracks a shot of each distance draws from.
std::set<std::string> tracksChosen(const std::function<Bullet*(float)>& shoot,
                                   BulletTimeController& c, float distance, int tries) {
  // No frame runs between tries, so each one is judged at its launch distance. A try that starts
  // no sequence adds nothing, and an empty result therefore means no track was eligible.
  std::set<std::string> seen;
  for (int i = 0; i < tries; ++i) {
    Bullet* b = shoot(distance);
    if (c.sequenceRunning() && c.trackInstance) {
      std::string name = c.trackInstance->gameObject().name();
      // Keeps what follows the last slash. With no slash rfind gives npos, and npos + 1 wraps to
      // 0, so the whole name is kept.
      seen.insert(name.substr(name.rfind('/') + 1));
    }
    // Without a sequence no controller will clear this bullet away, so it is destroyed here.
    if (b && !c.sequenceRunning()) b->gameObject().runtime().destroy(b->gameObject());
  }
  return seen;
}

TEST_F(BulletCameraTest, TheBulletTrackIsDrawnFromThoseWhoseRangeHoldsTheDistance) {
  build(fallbackBulletCameraData());
  GameObject& target = rt().createObject("Target");
  // A bullet made and launched by hand, `distance` from its point.
  auto shoot = [&](float distance) {
    // Launching by hand gets round the weapon's refusal of a second shot; the flag is lowered
    // because earlier tries never reached a finish.
    Bullet::is_golden_bullet = false;
    GameObject& b = rt().instantiate(*rt().findPrefab(kGoldenBulletPrefab), Vec3(0, 1.5f, 0),
                                     kIdentityRotation);
    Bullet* bullet = b.getComponent<Bullet>();
    Vec3 point(0.0f, 1.5f, distance);
    target.transform().setPosition(point);
    // The bullet starts at the same height as its point and straight in line with it, so the
    // distance the controller sees is exactly the one asked for.
    bullet->Launch(180.0f, &target.transform(), point);
    // Launch comes first, because the sequence takes its start from a bullet that already has its
    // speed and target.
    controller().StartSequence(*bullet, point);
    return bullet;
  };
  using Names = std::set<std::string>;
  struct Case {
    float distance;
    Names tracks;
  };
  const Names nearTracks{"near_right_sweep", "near_left_shoulder"};
  const Names midTracks{"mid_front_orbit", "mid_low_pass"};
  const Names farTracks{"far_high_chase", "far_right_sweep"};
  auto both = [](Names a, const Names& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // The values sit on and around the borders: at 60 the middle tracks are not yet eligible, at 70
  // they share the draw with the near ones, and at 250 they have dropped out.
  const Case cases[] = {
      {5, nearTracks},
      {59.5f, nearTracks},
      {60, nearTracks},
      {70, both(nearTracks, midTracks)},
      {80, midTracks},
      {150, midTracks},
      {230, both(midTracks, farTracks)},
      {250, farTracks},
      {345, farTracks},
      {900, farTracks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a shot of " + std::to_string(c.distance) + " m");
    // With two equally likely tracks, 24 tries would miss one of them about once in 8 million
    // runs.
    EXPECT_EQ(tracksChosen(shoot, controller(), c.distance, 24), c.tracks);
  }
}

// The ranges meet at 50 and 100 without overlapping. As both ends are excluded, a shot of exactly
// 50 belongs to neither A nor B and gets no camera, while 49.5 and 50.5 do.
TEST_F(BulletCameraTest, ARangeLeavesOutBothOfItsEnds) {
  BulletCameraData d = fallbackBulletCameraData();
  d.bulletTracks.resize(3);
  d.bulletTracks[0].name = "A";
  d.bulletTracks[0].minDistance = 0;
  d.bulletTracks[0].maxDistance = 50;
  d.bulletTracks[1].name = "B";
  d.bulletTracks[1].minDistance = 50;
  d.bulletTracks[1].maxDistance = 100;
  d.bulletTracks[2].name = "C";
  d.bulletTracks[2].minDistance = 100;
  d.bulletTracks[2].maxDistance = 5000;
  build(d);
  GameObject& target = rt().createObject("Target");
  auto shoot = [&](float distance) {
    Bullet::is_golden_bullet = false;
    GameObject& b =
        rt().instantiate(*rt().findPrefab(kGoldenBulletPrefab), Vec3(0.0f), kIdentityRotation);
    Bullet* bullet = b.getComponent<Bullet>();
    target.transform().setPosition({0.0f, 0.0f, distance});
    bullet->Launch(180.0f, &target.transform(), target.transform().position());
    controller().StartSequence(*bullet, target.transform().position());
    return bullet;
  };
  struct Case {
    float distance;
    std::set<std::string> tracks;
  };
  for (const Case& c :
       {Case{49.5f, {"A"}}, Case{50, {}}, Case{50.5f, {"B"}}, Case{100, {}}, Case{100.5f, {"C"}}}) {
    SCOPED_TRACE("a shot of " + std::to_string(c.distance) + " m");
    // Three tries are enough, since at most one track holds any of these distances.
    EXPECT_EQ(tracksChosen(shoot, controller(), c.distance, 3), c.tracks);
  }
}

TEST_F(BulletCameraTest, TheBulletTrackRidesWithTheBulletAndTheCartCoversItInTheLaunchTime) {
  build(oneTrackEachSide());
  GameObject& soldier = soldierAt({0.0f, 0.0f, 60.0f});
  GameObject& chest = part(soldier, rig::kChest);
  Vec3 point = chest.transform().position();
  float d = glm::distance(muzzle(), point);
  Bullet* bullet = fire(chest, point);
  ASSERT_TRUE(controller().trackInstance && controller().dollyInstance);
  SmoothPath& track = *controller().trackInstance;
  // As a child of the bullet the track moves along with it, so the cart's travel is relative to
  // the flying bullet.
  EXPECT_EQ(track.transform().parent(), &bullet->transform());
  DollyCart& dolly = *controller().dollyInstance->cart;
  EXPECT_EQ(dolly.path.get(), &track);
  // The bullet needs d / 180 s at launch speed, and the cart covers its whole track in that time.
  // With d = 60 that is a third of a second, so a track 1.5 long would need a cart speed of 4.5.
  EXPECT_NEAR(dolly.speed, 180.0f * track.length() / d, 1e-3f);
  EXPECT_EQ(controller().dollyInstance->virtualCamera->lookAt.get(), &bullet->transform());
  // 75 frames are 1.25 s of real time, beyond the half-second opening.
  frames(75);  // into the flight, before the round arrives
  ASSERT_TRUE(controller().activeBullet);
  // Measured in the bullet's own space, so the result is the camera's offset from it however far
  // the flight has gone.
  Vec3 local = bullet->transform().inverseTransformPoint(dolly.transform().position());
  EXPECT_LT(glm::length(local), 1.5f) << "the camera keeps close to the flying bullet";
  EXPECT_TRUE(controller().dollyInstance->virtualCamera->isLive());
}

// --- data ---

std::filesystem::path writeFile(const TempDir& dir, const std::string& text) {
  auto path = dir.path() / "bullet_camera.json";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the path is returned and loaded. The file name matters too: the expected faults begin
  // with it.
  std::ofstream(path) << text;
  return path;
}

TEST(BulletCameraData, TheShippedSetLoadsCleanAndTheBuiltInSetKeepsTheRules) {
  auto loaded = loadBulletCameraData(std::filesystem::path(RL_DATA_DIR) / kBulletCameraFile);
  EXPECT_TRUE(loaded.ok());
  // Each fault is reported by itself, so a failure shows what is wrong with the file and not just
  // that something is.
  for (const auto& f : loaded.faults) ADD_FAILURE() << f;
  EXPECT_TRUE(checkBulletCameraData(fallbackBulletCameraData()).empty());
  ASSERT_TRUE(loaded.value);
  EXPECT_EQ(loaded.value->bulletTracks.size(), fallbackBulletCameraData().bulletTracks.size());
}

TEST(BulletCameraData, ABrokenFileIsRefusedWithItsFaultNamedAndTheBuiltInSetPlays) {
  // Each broken version is the shipped file with one thing changed, so the named fault is the
  // result of that change alone.
  const std::string good = [] {
    std::ifstream in(std::filesystem::path(RL_DATA_DIR) / kBulletCameraFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Every occurrence of `from`.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    // The search strings must match the shipped file to the character. If that file is edited or
    // laid out anew, this reports the text that is gone.
    EXPECT_NE(s.find(from), std::string::npos) << from;
    // The search resumes after the inserted text. The fieldOfView replacement contains the very
    // string it replaces, and restarting at the same place would never end.
    for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
    return s;
  };
  struct Case {
    std::string text;
    std::string fault;
  };
  // Raising the far tracks' minimum from 200 to 260 shows why gaps are checked: the middle range
  // leaves out its end at 250, so a shot of 250 is served by neither.
  const Case cases[] = {
      {"{ \"slowTimeScale\": ", "bullet_camera.json: malformed JSON"},
      {replace("\"slowTimeScale\": 0.1", "\"slowTimeScale\": 0"),
       "bullet_camera.json: slowTimeScale: must be above 0 and at most 1"},
      {replace("\"distanceToChangeCamera\": 4.0", "\"distanceToChangeCamera\": -1"),
       "bullet_camera.json: distanceToChangeCamera: must be longer than 0"},
      {replace("\"minDistance\": 200, \"maxDistance\": 5000",
               "\"minDistance\": 260, \"maxDistance\": 5000"),
       "bullet_camera.json: bulletTracks: no track serves a shot of 250 m"},
      {replace("\"minDistance\": 60, \"maxDistance\": 250",
               "\"minDistance\": 250, \"maxDistance\": 60"),
       "bullet_camera.json: bulletTracks[2]: minDistance must be below maxDistance"},
      {replace("\"cart\": \"bullet_chase\"", "\"cart\": \"dolly\""),
       "bullet_camera.json: bulletTracks[0]: cart \"dolly\" is not one of the carts"},
      {replace("[[-0.3, 0.15, 0.2], [-0.38, 0.12, -0.1], [-0.2, 0.1, -0.5]]",
               "[[-0.3, 0.15, 0.2]]"),
       "bullet_camera.json: bulletTracks[1]: a track needs at least two waypoints"},
      {replace("[0.4, 0.08, -0.05]", "[0.4, \"up\", -0.05]"),
       "bullet_camera.json: bulletTracks[0].waypoints[1]: must be a list of three numbers"},
      {replace("\"size\": [1.2, 1.0, 3.6]", "\"size\": [1.2, 0.0, 3.6]"),
       "bullet_camera.json: targetTracks[0].box: every side of the box must be longer than 0"},
      {replace("\"excludedLayers\": [0, 1]", "\"excludedLayers\": [0, 40]"),
       "bullet_camera.json: targetTracks[0]: excludedLayers holds a layer outside 0..31"},
      {replace("\"fieldOfView\": 40.0", "\"fieldOfView\": 40.0, \"fov\": 50"),
       "bullet_camera.json: carts[0]: unknown field \"fov\""},
      {replace("\"finishingCameraDuration\": 2.5", "\"finishingCameraDuration\": 600"),
       "bullet_camera.json: finishingCameraDuration: must be between 0 and 30 seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    TempDir dir;
    auto path = writeFile(dir, c.text);
    auto loaded = loadBulletCameraData(path);
    EXPECT_FALSE(loaded.ok());
    bool named = false;
    // Faults are compared by their beginning, and any one in the list will do, since one change
    // may cause several.
    for (const auto& f : loaded.faults) named = named || f.find(c.fault) == 0;
    EXPECT_TRUE(named) << (loaded.faults.empty() ? "no fault" : loaded.faults.front());
    // The same file goes through the loader the game can rely on: it must give the built-in values
    // and not a half-read set.
    BulletCameraData used = loadBulletCameraDataOrFallback(path);
    EXPECT_EQ(used.bulletTracks.size(), fallbackBulletCameraData().bulletTracks.size());
    EXPECT_FLOAT_EQ(used.slowTimeScale, fallbackBulletCameraData().slowTimeScale);
  }
  TempDir empty;
  auto missing = loadBulletCameraData(empty.path() / kBulletCameraFile);
  ASSERT_FALSE(missing.faults.empty());
  // An absent file has to be reported as such, not as malformed JSON.
  EXPECT_EQ(missing.faults.front().find("bullet_camera.json: file not found"), 0u);
}

// --- the two camera helpers ---

TEST_F(BulletCameraTest, TimeScaleControllerSlowsToItsScaleAndRefusesNonsense) {
  GameObject& o = rt().createObject("Clock");
  auto& t = o.addComponent<TimeScaleController>();
  float normalStep = rt().time().fixedDeltaTime();
  t.slowTimeScale = 0.25f;
  t.SlowDownTime();
  EXPECT_FLOAT_EQ(scale(), 0.25f);
  // The physics step shrinks with the scale, so the number of steps per real second stays as it
  // was.
  EXPECT_FLOAT_EQ(rt().time().fixedDeltaTime(), normalStep * 0.25f) << "physics keeps its pace";
  // A negative, a too large and a NaN scale must each leave the last good value standing. NaN
  // needs its own case because every ordering comparison with it is false.
  for (float bad : {-1.0f, 2.0f, std::nanf("")}) {
    t.SetTimeScale(bad);
    EXPECT_FLOAT_EQ(scale(), 0.25f);
  }
  t.SpeedUpTime();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FLOAT_EQ(rt().time().fixedDeltaTime(), normalStep);
}

TEST_F(BulletCameraTest, CameraRotatePitchesWithTheVerticalInputSlowerWhileAiming) {
  InputSystem& input = rt().system<InputSystem>();
  GameObject& o = rt().createObject("Eye");
  o.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
  auto& r = o.addComponent<camerarotate>();
  struct Case {
    bool aiming;
    float axis;
    int frameCount;
    float expected;  // rotationY after the frames
  };
  // sensitivity x smooth (0.5) x frame time x speed (1), per frame of axis 1
  const float perFrame = 0.5f / 60.0f;
  // The first factor is the sensitivity: 6 from the hip, 2 while aiming. Sixty frames therefore
  // give 6 x 0.5 x 1 s = 3 degrees, or 1 when aiming. Over 6000 frames the hip value would reach
  // 300, so 70 shows the limit at work.
  const Case cases[] = {
      {false, 1.0f, 60, 6.0f * perFrame * 60},
      {true, 1.0f, 60, 2.0f * perFrame * 60},
      {false, -1.0f, 60, -6.0f * perFrame * 60},
      {false, 1.0f, 6000, 70.0f},    // held at the top
      {false, -1.0f, 6000, -70.0f},  // and the bottom
  };
  for (const Case& c : cases) {
    r.rotationY = 0.0f;
    if (c.aiming) input.pressVirtualButton("Aim");
    input.setVirtualAxis("Mouse Y", c.axis);
    frames(c.frameCount);
    input.setVirtualAxis("Mouse Y", 0.0f);
    if (c.aiming) input.releaseVirtualButton("Aim");
    float expected = c.expected;
    // The frame that reads the released input adds nothing.
    EXPECT_NEAR(r.rotationY, expected, 1e-3f);
    Vec3 e = o.transform().localEulerAngles();
    // Angles may come back in the range 0 to 360. A rotationY of 3 can be read as a pitch of 357;
    // their sum is 360, which remainder folds to 0.
    EXPECT_NEAR(std::remainder(e.x + r.rotationY, 360.0f), 0.0f, 1e-2f) << "pitch is -rotationY";
    EXPECT_NEAR(e.y, 30.0f, 1e-2f) << "the yaw is kept";
  }
  r.rotationY = 0.0f;
  frames(1);
  r.dorecoil(3.0f);
  // Recoil is scaled by the frame time: a kick of 3 adds 3 x 20 / 60 = 1 degree in one frame.
  EXPECT_NEAR(r.rotationY, 3.0f * 20.0f / 60.0f, 1e-4f);
}

// --- in the mission ---

// The mission played to its last soldier with the player's own inputs, the bullet camera
// wired as the mission wires it, and the last kill made through the golden bullet.
class MissionBulletCameraTest : public MissionFixture {
 protected:
  void SetUp() override {
    // OpenAL Soft reads this while starting up, so it has to be set before the base fixture can
    // bring up any audio.
    setenv("ALSOFT_DRIVERS", "null", 0);
    MissionFixture::SetUp();
  }

  void open(int level) {
    // The mission comes first, because the HUD and the weapons used below exist only once it is
    // open. The tap that starts play comes last, when the camera is already wired.
    openMission(level);
    gui = rt().findObjectOfType<InGameGUI>();
    cam = buildBulletCamera(rt(), std::filesystem::path(RL_DATA_DIR),
                            {gui->GamePlayCanvas, body().hudCanvas});
    // Every weapon the player could be holding is armed; empty slots are skipped.
    for (const auto& w : starter().WeaponsAvailable)
      if (w) cam.arm(*w);
    tapToStart();
  }


  // The standing soldier furthest from the player, or the nearest.
  GameObject* standing(bool furthest) {
    GameObject* best = nullptr;
    float bestD = 0.0f;
    Vec3 me = starter().Player->transform().position();
    // Soldiers who are gone, inactive or whose agent is off don't count as standing. With nobody
    // left the result is null.
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* a = e->getComponent<NpcAgent>(); a && a->enabled()) {
          float d = glm::distance(e->transform().position(), me);
          if (!best || (furthest ? d > bestD : d < bestD)) best = e.get(), bestD = d;
        }
    return best;
  }

  // Scope up, on to him, fire; a reload in between when the magazine ran dry.
  void shootAt(GameObject& soldier) {
    // Aimed twice because the soldier can move during the 0.6 s the scope needs.
    aimAt(soldier);
    body().setZoomed(true);
    seconds(0.6);
    aimAt(soldier);
    press("Fire1");
    // Waits out the time between shots, so the next call's trigger pull isn't swallowed.
    seconds(weapon().fireRate + 0.1);
    if (weapon().bulletsLeft == 0) seconds(weapon().reloadTime + 0.2);
  }

  InGameGUI* gui = nullptr;
  BulletCamera cam;
};

TEST_F(MissionBulletCameraTest, TheLastSoldierFallsToTheGoldenBulletWhileTheWeaponsWait) {
  open(12);
  seconds(2.5);  // past the level-start grace
  int guard = 0;
  // The flag goes up when one soldier remains. Until then ordinary shots thin them out, the
  // furthest first, and the guard ends the run after 80 shots if they keep missing.
  while (!GameManager::Golden_bullet) {
    GameObject* soldier = standing(true);
    ASSERT_NE(soldier, nullptr) << "the soldiers ran out before one was left";
    shootAt(*soldier);
    ASSERT_LT(++guard, 80);
  }
  GameObject* last = standing(false);
  ASSERT_NE(last, nullptr);
  // If the nearest and the furthest standing soldier are the same one, he must be alone.
  ASSERT_EQ(standing(true), last) << "one soldier is left";
  int killed = GameManager::soldier_killed;
  CharacterDamage& damage = *last->getComponent<CharacterDamage>();

  // A full magazine first, so a round is left for after the camera.
  if (weapon().bulletsLeft < weapon().bulletsPerClip) {
    press("Reload");
    seconds(weapon().reloadTime + 0.3);
  }
  aimAt(*last);
  body().setZoomed(true);
  seconds(0.6);
  aimAt(*last);
  int rounds = weapon().bulletsLeft;
  // At least two rounds, so that the refused second shot further down is refused because of the
  // flag and not an empty magazine.
  ASSERT_GT(rounds, 1);
  press("Fire1");
  ASSERT_TRUE(Bullet::is_golden_bullet) << "the hit launched the golden bullet";
  ASSERT_TRUE(cam.controller->sequenceRunning()) << "and the bullet camera";
  EXPECT_FALSE(last->getComponent<NpcAgent>()->enabled()) << "he stops at once";
  EXPECT_FALSE(damage.isDead()) << "and lives until the bullet arrives";
  EXPECT_FALSE(gui->GamePlayCanvas->activeSelf());
  EXPECT_FALSE(body().zoomed) << "no scope over the bullet camera";
  EXPECT_EQ(weapon().bulletsLeft, rounds - 1);

  // While it flies the weapon neither fires nor reloads.
  press("Fire1");
  // The magazine is unchanged: the trigger was ignored while the flag was up.
  EXPECT_EQ(weapon().bulletsLeft, rounds - 1);
  press("Reload");
  EXPECT_FALSE(weapon().reloading());

  Bullet* bullet = cam.controller->activeBullet.get();
  ASSERT_NE(bullet, nullptr);
  Ref<Bullet> flying(bullet);
  // One real-time deadline shared by the flight and the finish.
  double until = rt().time().unscaledTime() + 600.0;
  while (flying && !bullet->isEnemyShot && rt().time().unscaledTime() < until) {
    EXPECT_FALSE(damage.isDead());
    frames(1);
  }
  ASSERT_TRUE(flying && bullet->isEnemyShot) << "the bullet never got there";
  EXPECT_TRUE(damage.isDead());
  EXPECT_EQ(GameManager::soldier_killed, killed + 1) << "the wave system counted him";

  while (cam.controller->sequenceRunning() && rt().time().unscaledTime() < until) frames(1);
  ASSERT_FALSE(cam.controller->sequenceRunning());
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
  EXPECT_FALSE(Bullet::is_golden_bullet);
  EXPECT_TRUE(gui->GamePlayCanvas->activeSelf()) << "the HUD is back before the result";
  // The last kill would win the mission at once; this shows the result screen waiting for the
  // sequence.
  EXPECT_FALSE(gui->ended()) << "the win comes after the camera is done";

  // The flag is down, so the weapon would answer again (the win takes the player off
  // before the bolt-action's 1.3 s between shots has passed).
  EXPECT_GT(weapon().bulletsLeft, 0);

  seconds(4.0);
  EXPECT_TRUE(gui->ended());
  EXPECT_TRUE(gui->won());
}

}  // namespace
}  // namespace rl::test
