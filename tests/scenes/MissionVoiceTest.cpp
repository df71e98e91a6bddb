// The commander in the mission: a head shot plays his "head shot" line with its text at
// the bottom of the view, and the text stays away when subtitles are switched off.
#include "MissionFixture.h"

#include "audio/interactive_sound_player.h"
#include "combat/LocationDamage.h"
#include "hud/SubtitleBar.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace rl::test {
namespace {

class MissionVoiceTest : public MissionFixture {
 protected:
  LocationDamage* aHead() {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        for (LocationDamage* zone : e->getComponentsInChildren<LocationDamage>())
          if (zone->headShot && !zone->headShotState) return zone;
    return nullptr;
  }
  void headShot() {
    LocationDamage* head = aHead();
    ASSERT_NE(head, nullptr) << "no soldier out";
    const Vec3 eye = Camera::main()->transform().position();
    head->ApplyDamage(10000.0f, glm::normalize(head->transform().position() - eye), eye,
                      Ref<GameObject>(starter().Player.get()), true, false);
    frames(1);
  }
};

TEST_F(MissionVoiceTest, AHeadShotIsCalledOutWithItsSubtitle) {
  GameManager1::sound_volume = 0.5f;
  openMission(1);
  tapToStart();
  seconds(1.0);
  GameObject* cuesObject = rt().findWithTag("interactive_sound");
  ASSERT_NE(cuesObject, nullptr) << "the mission has no voice";
  auto& cues = *cuesObject->getComponent<interactive_sound_player>();
  AudioSource& voice = *cuesObject->getComponent<AudioSource>();
  SubtitleBar& bar = *rt().findObjectOfType<SubtitleBar>();
  ASSERT_TRUE(cues.head_shot);

  const int before = voice.oneShotsStarted();
  headShot();
  ASSERT_GT(voice.oneShotsStarted(), before);
  EXPECT_EQ(voice.lastOneShot().clip, cues.head_shot);
  EXPECT_GT(voice.lastOneShot().gain, 0.0f);
  EXPECT_TRUE(bar.showing());
  EXPECT_EQ(bar.line(), "Head shot!");
  // Gone once the line is over (the commander may have more to say about the kill).
  seconds(cues.head_shot->length() + 0.1);
  EXPECT_FALSE(bar.showing() && bar.line() == "Head shot!");
  seconds(8.0);
  EXPECT_FALSE(bar.showing());

  // Subtitles off: the line is heard, its text is not shown.
  store().setInt("Subtitles", 0);
  const int heard = voice.oneShotsStarted();
  headShot();
  EXPECT_GT(voice.oneShotsStarted(), heard);
  EXPECT_FALSE(bar.showing());
}

}  // namespace
}  // namespace rl::test
