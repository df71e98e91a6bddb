#include "MissionFixture.h"

#include "combat/CharacterDamage.h"
#include "enemies/MissileMovement.h"
#include "enemies/air_strike_movement.h"
#include "combat/MakeCrossHairRed.h"
#include "hud/InGameGUI.h"
#include "platform/audio/AudioSource.h"
#include "hud/envDark.h"
#include "hud/store_item_controller.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "scenes/SoldierPrefab.h"

#include <set>

namespace rl::test {
namespace {

// The consumables in a running mission: the HUD's counts, the med kit and its tutorial,
// the air strike's aircraft and missiles.
class ConsumablesTest : public MissionFixture {
 protected:
  void start(int level) {
    openMission(level);
    tapToStart();
    seconds(2.5);  // past the level-start grace
  }
  store_item_controller& items() { return *rt().findObjectOfType<store_item_controller>(); }
  // The count on a consumable button of the HUD.
  std::string hudText(const char* button) {
    const Ref<Text>& t = std::string(button) == "MedKitButton" ? gui().medi_kit_count : gui().air_strike_count;
    return t ? t->text : "?";
  }
  std::vector<CharacterDamage*> hostilesStanding() {
    std::vector<CharacterDamage*> out;
    for (CharacterDamage* d : rt().findObjectsOfType<CharacterDamage>())
      if (!d->IsCompanion)
        if (auto* a = d->getComponent<NpcAgent>(); a && a->enabled()) out.push_back(d);
    return out;
  }
  // Health as a share of the maximum, with the armour gone (hits would go to it first).
  void setHealthPercent(float percent) {
    body().armour = 0.0f;
    body().hitPoints = body().maxHitPoints * percent / 100.0f;
  }
  bool tap(const char* name) { return tapByName(rt(), name); }
};

TEST_F(ConsumablesTest, AFirstRunWithNothingSavedShowsOneMedKitAndOneAirStrike) {
  store().deleteKey("medic_pack_count");
  store().deleteKey("air_strike_count");
  store().deleteKey("shield_count");
  openMission(3);
  EXPECT_EQ(hudText("MedKitButton"), "1");
  EXPECT_EQ(hudText("AirStrikeButton"), "1");
  EXPECT_EQ(store().getInt("medic_pack_count"), 1);
  EXPECT_EQ(store().getInt("air_strike_count"), 1);
  EXPECT_EQ(store().getInt("shield_count", -1), 0);
  // A save from the first scene keeps what it holds.
  store().setInt("medic_pack_count", 4);
  openMission(3);
  EXPECT_EQ(hudText("MedKitButton"), "4");
}

TEST_F(ConsumablesTest, AMedKitHealsAHurtPlayerAndIsRefusedAboveThreeQuarters) {
  start(3);
  store().setInt("medic_pack_count", 2);
  items().calculate_variable_values();
  ASSERT_EQ(hudText("MedKitButton"), "2");

  // The first med kit ever is always allowed (it ends the tutorial): spend it at 74 %.
  setHealthPercent(74.0f);
  ASSERT_TRUE(tap("MedKitButton"));
  frames(1);
  EXPECT_FLOAT_EQ(body().hitPoints, body().maxHitPoints) << "74 + 150 is capped at the maximum";
  EXPECT_EQ(store().getInt("medic_pack_count"), 1);
  EXPECT_EQ(hudText("MedKitButton"), "1");
  EXPECT_TRUE(store().has("MedKitUsed"));

  // At 80 % it is refused: the message shows for 2 s and nothing is spent.
  setHealthPercent(80.0f);
  GameObject* message = items().MedicMessagePanel.get();
  ASSERT_NE(message, nullptr);
  ASSERT_TRUE(tap("MedKitButton"));
  frames(1);
  EXPECT_TRUE(message->activeSelf());
  EXPECT_FLOAT_EQ(body().hitPoints, 0.8f * body().maxHitPoints);
  EXPECT_EQ(store().getInt("medic_pack_count"), 1);
  EXPECT_EQ(hudText("MedKitButton"), "1");
  seconds(1.9);
  EXPECT_TRUE(message->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(message->activeSelf());

  // Badly hurt: a full 150 when there is room for it.
  body().maxHitPoints = 400.0f;
  body().hitPoints = 100.0f;
  ASSERT_TRUE(tap("MedKitButton"));
  frames(1);
  EXPECT_FLOAT_EQ(body().hitPoints, 250.0f);
  EXPECT_EQ(store().getInt("medic_pack_count"), 0);
  EXPECT_EQ(hudText("MedKitButton"), "0");
}

TEST_F(ConsumablesTest, TheTutorialStopsTheClockOnceAndTheWarningsFollowTheHealth) {
  start(3);
  envDark& warning = *rt().findObjectOfType<envDark>();
  GameObject* tutorial = rt().findObjectOfType<store_item_controller>()->TutPanel.get();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_FALSE(store().has("MedKitUsed"));
  setHealthPercent(88.0f);
  frames(2);
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_EQ(rt().time().timeScale(), 0.0f) << "the fight waits for the med kit";
  ASSERT_TRUE(tap("MedKitButton")) << "the tutorial leaves the button free";
  frames(1);
  EXPECT_FALSE(tutorial->activeSelf());
  EXPECT_EQ(rt().time().timeScale(), 1.0f);

  // Down again: the tutorial never returns; each call-out plays once.
  setHealthPercent(88.0f);
  frames(2);
  EXPECT_FALSE(tutorial->activeSelf());
  EXPECT_EQ(rt().time().timeScale(), 1.0f);
  for (float p : {70.0f, 60.0f, 45.0f, 30.0f, 20.0f}) {
    setHealthPercent(p);
    frames(1);
  }
  EXPECT_TRUE(warning.Played_75 && warning.Played_50 && warning.Played_25);
  EXPECT_FALSE(warning.warning());
  setHealthPercent(10.0f);
  frames(2);
  EXPECT_TRUE(warning.warning()) << "the dark edge comes on below 15 %";
  Image* edge = warning.getComponent<Image>();
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->enabled());
  AudioSource& voice = *warning.getComponent<AudioSource>();
  const int calls = voice.oneShotsStarted();
  setHealthPercent(40.0f);
  frames(2);
  EXPECT_FALSE(warning.warning());
  EXPECT_FALSE(edge->enabled());
  EXPECT_EQ(voice.oneShotsStarted(), calls + 1) << "healed above 15 %, the 50 % call comes again";

  // Killed with the edge dark: it clears with the death and stays clear after a respawn.
  setHealthPercent(10.0f);
  frames(2);
  ASSERT_TRUE(warning.warning());
  body().ApplyDamage(10000.0f, body().transform().position());
  frames(2);
  EXPECT_FALSE(edge->enabled());
  body().reinitialise();
  frames(3);
  EXPECT_FALSE(edge->enabled()) << "a respawned player sees no warning";
  EXPECT_FALSE(warning.warning());
}

TEST_F(ConsumablesTest, AnAirStrikeSendsOneMissileAtEachHostileAndOneBoom) {
  start(27);
  // Exactly five hostiles standing, and two of our own in the field.
  std::vector<CharacterDamage*> hostiles = hostilesStanding();
  ASSERT_GE(hostiles.size(), 5u);
  for (std::size_t i = 5; i < hostiles.size(); ++i) hostiles[i]->gameObject().setActive(false);
  hostiles.resize(5);
  const Prefab* ally = rt().findPrefab(kAllySoldierPrefab);
  ASSERT_NE(ally, nullptr);
  std::vector<Ref<CharacterDamage>> companions;
  for (int i = 0; i < 2; ++i) {
    Vec3 at = hostiles[i]->transform().position() + Vec3(4.0f + 3.0f * i, 0, 0);
    companions.push_back(rt().instantiate(*ally, at, kIdentityRotation).getComponent<CharacterDamage>());
  }
  frames(1);
  ASSERT_EQ(hostilesStanding().size(), 5u);
  const int kills = GameManager::soldier_killed;
  const int strikes = store().getInt("air_strike_count");
  ASSERT_GT(strikes, 0);

  ASSERT_TRUE(tap("AirStrikeButton"));
  EXPECT_EQ(store().getInt("air_strike_count"), strikes - 1);
  air_strike_movement* aircraft = rt().findObjectOfType<air_strike_movement>();
  ASSERT_NE(aircraft, nullptr) << "the aircraft comes";
  EXPECT_TRUE(aircraft->gameObject().getComponent<AudioSource>()->isPlaying()) << "with its own sound";
  frames(3);
  EXPECT_EQ(aircraft->missilesLaunched(), 5);
  EXPECT_EQ(rt().findObjectsOfType<MissileMovement>().size(), 5u);
  tap("AirStrikeButton");  // pressed again while the first is in the air
  EXPECT_EQ(store().getInt("air_strike_count"), strikes - 1) << "one strike at a time";

  std::vector<Ref<CharacterDamage>> targets(hostiles.begin(), hostiles.end());
  std::set<CharacterDamage*> fallen;
  std::set<GameObject*> booms;
  bool trailsSmoking = false;
  for (int f = 0; f < 60 * 12; ++f) {
    frames(1);
    for (GameObject* o : rt().allObjects())
      if (o->name() == "One shot audio (air_strike_boom)") booms.insert(o);
    for (MissileMovement* m : rt().findObjectsOfType<MissileMovement>())
      if (auto* p = m->trail ? m->trail->getComponent<ParticleSystem>() : nullptr)
        trailsSmoking = trailsSmoking || p->particleCount() > 20;
    for (const auto& t : targets)
      if (t && t->ragdollActive && !t->getComponent<NpcAgent>()->enabled()) fallen.insert(t.get());
  }
  EXPECT_TRUE(trailsSmoking) << "the missiles lay smoke";
  EXPECT_EQ(booms.size(), 1u) << "one boom per strike";
  EXPECT_EQ(fallen.size(), 5u) << "every hostile falls as a body";
  for (const auto& c : companions) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->isDead()) << "a companion is never a target";
    EXPECT_FALSE(c->ragdollActive);
  }
  EXPECT_EQ(GameManager::soldier_killed, kills + 5);
  EXPECT_EQ(rt().findObjectsOfType<MissileMovement>().size(), 0u);
  EXPECT_EQ(rt().findObjectOfType<air_strike_movement>(), nullptr) << "the aircraft has left";
  EXPECT_FALSE(gui().AirStrikePressed) << "the next strike may be called";
}

TEST_F(ConsumablesTest, AStrikeWithNobodyToHitFliesLeavesAndFreesTheButton) {
  start(3);
  for (CharacterDamage* h : hostilesStanding()) h->gameObject().setActive(false);
  ASSERT_TRUE(hostilesStanding().empty());
  ASSERT_TRUE(tap("AirStrikeButton"));
  frames(3);
  air_strike_movement* aircraft = rt().findObjectOfType<air_strike_movement>();
  ASSERT_NE(aircraft, nullptr);
  const Vec3 from = aircraft->transform().position();
  seconds(1.0);
  EXPECT_NEAR(glm::length(aircraft->transform().position() - from), 40.0f, 1.0f) << "40 units a second";
  EXPECT_EQ(aircraft->missilesLaunched(), 0);
  EXPECT_TRUE(gui().AirStrikePressed);
  seconds(9.5);
  EXPECT_EQ(rt().findObjectOfType<air_strike_movement>(), nullptr);
  EXPECT_FALSE(gui().AirStrikePressed);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// The crosshair's aim aid in a running mission: red over an enemy, auto-shoot from the
// HUD's toggle, and never a round at one of our own.
class AimAidTest : public MissionFixture {};

TEST_F(AimAidTest, AutoShootFiresAtTheSoldierUnderTheCrosshairAndNeverAtACompanion) {
  openMission(27);
  tapToStart();
  seconds(2.5);
  MakeCrossHairRed& aid = *starter().Player->getComponent<MakeCrossHairRed>();
  GameObject* soldier = nullptr;
  for (const auto& e : waves().EnemySpawned)
    if (e && e->activeInHierarchy()) soldier = e.get();
  ASSERT_NE(soldier, nullptr);
  // The wave stands still, so only the aid can fire.
  waves().StopAllEnemies();

  // Rounds carried, loaded and in reserve: an automatic reload when the magazine runs dry
  // moves rounds between the two and fires none.
  auto carried = [this] { return weapon().bulletsLeft + weapon().ammo; };

  // Off him: white, and no rounds without the fire button.
  aimAt(*soldier, 8.0f);
  EXPECT_FALSE(aid.onTarget());
  EXPECT_EQ(aid.color, Vec4(1, 1, 1, 1));
  const int rounds = carried();
  aimAt(*soldier);
  ASSERT_TRUE(aid.onTarget()) << "a soldier under the crosshair";
  EXPECT_EQ(aid.color, Vec4(1, 0, 0, 1));
  Image* bar = gui().Cross_hair->transform().child(0)->gameObject().getComponent<Image>();
  EXPECT_EQ(bar->color, Vec4(1, 0, 0, 1)) << "the crosshair is painted red";
  seconds(0.5);
  EXPECT_EQ(carried(), rounds) << "auto-shoot is off";

  // The HUD's toggle switches it on: the soldier is shot without a press of fire.
  ASSERT_TRUE(tapByName(rt(), "AutoShootButton"));
  frames(1);
  EXPECT_TRUE(aid.IsAutoShootAllowed);
  EXPECT_EQ(store().getInt("AutoShoot"), 1);
  CharacterDamage* damage = soldier->getComponent<CharacterDamage>();
  for (int i = 0; i < 60 * 4 && damage->hitPoints == damage->initialHitPoints; ++i) {
    aimAt(*soldier);
  }
  EXPECT_LT(carried(), rounds) << "it fired by itself";
  EXPECT_LT(damage->hitPoints, damage->initialHitPoints) << "and hit him";

  // One of ours in the same spot: white, and never shot.
  const Prefab* ally = rt().findPrefab(kAllySoldierPrefab);
  Vec3 at = soldier->transform().position();
  soldier->setActive(false);
  GameObject& friendObject = rt().instantiate(*ally, at, kIdentityRotation);
  CharacterDamage* ours = friendObject.getComponent<CharacterDamage>();
  frames(2);
  const int before = carried();
  for (int i = 0; i < 90; ++i) aimAt(friendObject);
  EXPECT_FALSE(aid.onTarget());
  EXPECT_EQ(aid.color, Vec4(1, 1, 1, 1));
  EXPECT_EQ(carried(), before) << "a companion is never auto-shot";
  EXPECT_EQ(ours->hitPoints, ours->initialHitPoints);
}

}  // namespace
}  // namespace rl::test
