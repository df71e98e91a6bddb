// The mission's radio between the commander's cues: the call at the tap to start, the
// calls round a change of post with the switcher banner, the first kill of a team battle.
// Each is a spoken line of the shipped table and shows its text while it plays.
#include "MissionFixture.h"

#include "audio/VoiceLines.h"
#include "combat/CharacterDamage.h"
#include "hud/SubtitleBar.h"
#include "hud/SwitcherBanner.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rl::test {
namespace {

class MissionRadioTest : public MissionFixture {
 protected:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;

  static const std::string& textOf(const std::shared_ptr<const AudioClip>& clip) {
    return shippedVoiceLines().textOf(clip.get());
  }
  static bool among(const std::shared_ptr<const AudioClip>& clip, const Clips& list) {
    return clip && std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.get() == clip.get(); });
  }
  SubtitleBar& subtitles() { return *rt().findObjectOfType<SubtitleBar>(); }
  AudioSource& radio() { return *waves().VocalAudio; }

  std::vector<GameObject*> standing() {
    std::vector<GameObject*> out;
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        if (auto* a = e->getComponent<NpcAgent>(); a && a->enabled()) out.push_back(e.get());
    return out;
  }
  void kill(GameObject& soldier) {
    CharacterDamage* damage = soldier.getComponent<CharacterDamage>();
    ASSERT_NE(damage, nullptr);
    const Vec3 at = soldier.transform().position();
    damage->ApplyDamage(1000.0f, axis::kForward, at - axis::kForward * 50.0f, {}, true, false, nullptr, 0.0f);
  }
};

TEST_F(MissionRadioTest, EveryCallIsASpokenLineWithItsText) {
  openMission(3);
  const std::pair<const char*, const Clips*> lists[] = {
      {"StartingSounds", &starter().StartingSounds},
      {"SoundsBeforeSwitchingToSniper", &waves().SoundsBeforeSwitchingToSniper},
      {"SoundsAfterSwitchingToSniper", &waves().SoundsAfterSwitchingToSniper},
      {"SoundsBeforeSwitchingToGunner", &waves().SoundsBeforeSwitchingToGunner},
      {"SoundsAfterSwitchingToGunner", &waves().SoundsAfterSwitchingToGunner}};
  for (const auto& [name, list] : lists) {
    EXPECT_GE(list->size(), 2u) << name << ": more than one take";
    for (const auto& clip : *list) {
      ASSERT_TRUE(clip) << name;
      EXPECT_FALSE(textOf(clip).empty()) << name << ": a line with no text";
      EXPECT_GT(clip->length(), 0.5) << name;
    }
  }
  for (const auto& clip : {waves().FirstPoint, waves().AfterLastAssault}) {
    ASSERT_TRUE(clip);
    EXPECT_FALSE(textOf(clip).empty());
  }
  ASSERT_TRUE(waves().DeadSound) << "a kill in a team battle makes a sound";

  // The tap to start: one of the calls, and its words at the bottom of the view.
  tapToStart();
  AudioSource& starterAudio = *starter().OwnAudio;
  ASSERT_EQ(starterAudio.oneShotsStarted(), 1);
  const auto call = starterAudio.lastOneShot().clip;
  EXPECT_TRUE(among(call, starter().StartingSounds));
  EXPECT_TRUE(subtitles().showing());
  EXPECT_EQ(subtitles().line(), textOf(call));
}

// With a gunner part after the sniper post, the last sniper kill calls the move, the
// switcher names the machine gun when it starts, the arrival is called, and the banner
// goes after a few seconds.
TEST_F(MissionRadioTest, AChangeOfPostIsCalledAndBanneredThenTheBannerGoes) {
  openMission(20);
  CombinedGamePlayLevels& record = waves().currentLevel();
  record.AssaultModuleChance = 0;
  record.SniperModuleChance = 1;
  record.MachineGunModuleChance = 0.5f;  // below the sniper's: the sniper post opens
  tapToStart();
  ASSERT_TRUE(waves().InSniperModule);
  GameObject* switcher = waves().SwitcherPanel.get();
  ASSERT_NE(switcher, nullptr);
  EXPECT_FALSE(switcher->activeSelf());
  for (int wave = 0; wave < 20 && waves().InSniperModule; ++wave) {
    for (GameObject* s : standing()) kill(*s);
    frames(1);
  }
  ASSERT_TRUE(waves().switchPending());
  EXPECT_TRUE(among(radio().lastOneShot().clip, waves().SoundsBeforeSwitchingToGunner)) << "the move is called";
  EXPECT_EQ(subtitles().line(), textOf(radio().lastOneShot().clip));
  EXPECT_FALSE(switcher->activeSelf()) << "not before the next post begins";

  seconds(2.9);
  ASSERT_TRUE(switcher->activeSelf());
  auto* banner = switcher->getComponent<SwitcherBanner>();
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->caption);
  EXPECT_EQ(banner->caption->text, SwitcherBanner::captionFor(WeaponTypes::Gunner));
  EXPECT_TRUE(among(radio().lastOneShot().clip, waves().SoundsAfterSwitchingToGunner)) << "the arrival is called";
  EXPECT_EQ(subtitles().line(), textOf(radio().lastOneShot().clip));

  seconds(banner->shownFor + 0.2);
  EXPECT_FALSE(switcher->activeSelf()) << "the banner put itself away";
  EXPECT_FALSE(gui().ended());
}

// A team battle's first kill is called by name; later ones only make the kill sound.
TEST_F(MissionRadioTest, TheFirstKillOfATeamBattleIsCalled) {
  openMission(5, 1);
  tapToStart();
  for (NpcAgent* a : rt().findObjectsOfType<NpcAgent>())
    if (a->factionNum == 0) a->gameObject().setActive(false);  // only the player's kills here
  GameObject* first = nullptr;
  for (int wait = 0; wait < 600 && !first; ++wait) {
    for (GameObject* s : standing())
      if (s->getComponent<CharacterDamage>()->CanGetDamage) first = s;
    if (!first) frames(1);
  }
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(waves().FirstPoint);
  const int calls = radio().oneShotsStarted();
  kill(*first);
  EXPECT_EQ(radio().oneShotsStarted(), calls + 2) << "the kill's tone and the call";
  EXPECT_EQ(radio().lastOneShot().clip.get(), waves().FirstPoint.get());
  EXPECT_EQ(subtitles().line(), textOf(waves().FirstPoint));

  GameObject* second = nullptr;
  for (int wait = 0; wait < 600 && !second; ++wait) {
    for (GameObject* s : standing())
      if (s->getComponent<CharacterDamage>()->CanGetDamage) second = s;
    if (!second) frames(1);
  }
  ASSERT_NE(second, nullptr);
  kill(*second);
  EXPECT_EQ(radio().oneShotsStarted(), calls + 3);
  EXPECT_EQ(radio().lastOneShot().clip.get(), waves().DeadSound.get()) << "only the first kill is called";
}

}  // namespace
}  // namespace rl::test
