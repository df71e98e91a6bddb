// The commander in a played mission: he speaks at the moments of the fight (the start,
// kills and the count of the last few, body shots, misses, the first hits on the player,
// heavy fire, the end), every call reaches his voice with its subtitle, and the music
// turns from the calm bed to the combat bed with the first kill and stops at the end.
#include "MissionFixture.h"

#include "audio/MissionMusic.h"
#include "audio/VoiceLines.h"
#include "audio/interactive_sound_player.h"
#include "combat/LocationDamage.h"
#include "level/CommanderCalls.h"
#include "level/MissionMusicCues.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/fpskit/LookControl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rl::test {
namespace {

class CommanderCallsTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    GameManager1::sound_volume = GameManager1::music_volume = 0.5f;
  }
  void open(int level) {
    openMission(level);
    GameObject* o = rt().findWithTag("interactive_sound");
    ASSERT_NE(o, nullptr);
    cues_ = o->getComponent<interactive_sound_player>();
    // Keep the subtitles the lines show, in order, and still show them.
    auto shown = cues_->showSubtitle;
    cues_->showSubtitle = [this, shown](const std::string& text, double s) {
      said.push_back(text);
      if (shown) shown(text, s);
    };
  }
  void TearDown() override {
    GameManager1::sound_volume = GameManager1::music_volume = 0.0f;
    MissionFixture::TearDown();
  }
  CommanderCalls& calls() { return *rt().findObjectOfType<CommanderCalls>(); }
  interactive_sound_player& cues() { return *cues_; }
  AudioSource& voice() { return *cues_->getComponent<AudioSource>(); }
  bool sent(const std::string& cue) {
    const auto& s = calls().sent();
    return std::find(s.begin(), s.end(), cue) != s.end();
  }
  bool said_(const std::string& text) { return std::find(said.begin(), said.end(), text) != said.end(); }
  // A soldier out, shot in the body or the head with a killing round.
  bool kill(bool inTheHead) {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        for (LocationDamage* zone : e->getComponentsInChildren<LocationDamage>()) {
          if (static_cast<bool>(zone->headShot) != inTheHead || zone->headShotState) continue;
          const Vec3 eye = Camera::main()->transform().position();
          zone->ApplyDamage(10000.0f, glm::normalize(zone->transform().position() - eye), eye,
                            Ref<GameObject>(starter().Player.get()), true, false);
          frames(1);
          return true;
        }
    return false;
  }
  std::vector<std::string> said;
  interactive_sound_player* cues_ = nullptr;
};

TEST_F(CommanderCallsTest, TheStartIsCalledAndTheMusicTurnsWithTheFight) {
  open(1);
  GameObject* musicObject = rt().find("MissionMusic");
  ASSERT_NE(musicObject, nullptr);
  AudioSource& music = *musicObject->getComponent<AudioSource>();
  seconds(1.0);
  EXPECT_TRUE(calls().sent().empty()) << "nothing is said before the tap to start";
  EXPECT_EQ(music.clip, missionMusic(MissionTrack::Calm));
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.settings().gain, music.volume * 0.5f / 1.5f, 1e-5) << "two thirds of the music volume";

  tapToStart();
  seconds(4.0);
  ASSERT_GE(calls().sent().size(), 2u);
  EXPECT_EQ(calls().sent()[0], "play_open_fire");
  EXPECT_EQ(calls().sent()[1], "play_kill_them_all");
  EXPECT_TRUE(said_("Open fire!"));
  const auto& takes = shippedVoiceLines().lists.at("kill_them_all");
  EXPECT_TRUE(std::any_of(takes.begin(), takes.end(), [&](const VoiceLine& l) { return said_(l.text); }));
  EXPECT_EQ(music.clip, missionMusic(MissionTrack::Calm)) << "no shot fired yet";

  ASSERT_TRUE(kill(false));
  frames(2);
  EXPECT_EQ(music.clip, missionMusic(MissionTrack::Combat));
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop);

  // The end: the bed stops, the stinger and the result line are heard.
  rt().findObjectOfType<GameManager>()->CallGameWon();
  seconds(3.0);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(sent("play_success"));
  EXPECT_EQ(voice().lastOneShot().clip, missionStinger(MissionStinger::Success));
  EXPECT_GT(voice().lastOneShot().gain, 0.0f);
}

TEST_F(CommanderCallsTest, KillsCountTheLastFewAndBodyShotsBringTheHeadAdvice) {
  open(9);  // two waves of four
  tapToStart();
  seconds(4.0);
  int kills = 0;
  while (kill(false) && kills < 40) {
    ++kills;
    seconds(1.5);
    const int left = waves().InSniperModule ? waves().TotalSniperEnemies : -1;
    if (left >= 1 && left <= CommanderCalls::kFewLeft) {
      const auto& counts = shippedVoiceLines().lists.at("mans_left");
      EXPECT_TRUE(said_(counts[static_cast<std::size_t>(left)].text)) << left << " left";
    }
    if (rt().findObjectOfType<GameManager>()->is_game_ended()) break;
    seconds(3.0);
  }
  ASSERT_GE(kills, CommanderCalls::kKillsBeforeHeadAdvice);
  EXPECT_TRUE(sent("play_mans_left"));
  EXPECT_TRUE(sent("play_shoot_for_head"));
  EXPECT_TRUE(said_("Aim for the head."));
  EXPECT_TRUE(sent("play_golden_shot")) << "the last sniper target is the golden bullet's";
  EXPECT_TRUE(sent("play_wave_sound")) << "the second wave is called";
}

TEST_F(CommanderCallsTest, HitsOnThePlayerAndMissesAreCalledOut) {
  open(1);
  tapToStart();
  seconds(4.0);
  const Vec3 away = body().transform().position() + Vec3(0, 0, 50);
  body().ApplyDamage(1.0f, away);
  frames(1);
  EXPECT_TRUE(sent("play_spotted_sound"));
  EXPECT_TRUE(said_("Contact! We've been spotted!"));
  EXPECT_FALSE(sent("play_under_heavyfire"));
  // Health under half: heavy fire, once until healed.
  while (body().hitPoints >= CommanderCalls::kHeavyFire * body().maxHitPoints && !body().isDead()) {
    body().ApplyDamage(40.0f, away);
    frames(1);
  }
  ASSERT_FALSE(body().isDead());
  EXPECT_TRUE(sent("play_under_heavyfire"));
  EXPECT_TRUE(said_("We're under heavy fire!"));

  // Three rounds into the sky.
  seconds(1.5);
  LookControl& look = *starter().Player->getComponent<LookControl>();
  look.pitch = -80.0f;
  frames(5);
  for (int i = 0; i < CommanderCalls::kMissesInARow + 1; ++i) {
    press("Fire1");
    seconds(1.5);
  }
  EXPECT_TRUE(sent("play_dont_waste_bulet"));
}

TEST_F(CommanderCallsTest, ALossIsCalledWithTheStingerAndAWordAfter) {
  open(1);
  tapToStart();
  seconds(4.0);
  body().lives = 1;
  rt().findObjectOfType<GameManager>()->CallGameFail();
  seconds(1.0);
  EXPECT_TRUE(sent("play_fail"));
  EXPECT_EQ(voice().lastOneShot().clip, missionStinger(MissionStinger::Fail));
  seconds(5.0);  // after the fail line, and any line it waits behind
  // Not one kill: the hard word.
  EXPECT_TRUE(sent("play_youare_notforjob"));
  EXPECT_TRUE(said_("You're not fit for this job."));
  EXPECT_FALSE(rt().find("MissionMusic")->getComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace rl::test
