// The sound switch as the player leaves it: switched off in the settings (the switch
// saves "Sound" = "yes" and the volume 0), a rifle shot, a soldier's shot, a head shot
// with its cry and the commander's call, a voice line and a click are silent in the
// mission, after the mission is loaded again, and after the game is restarted; no source
// of the mission is left outside the settings; and they are heard again once it is
// switched back on.
#include "MissionFixture.h"
#include "SoundCheck.h"

#include "audio/InterfaceClips.h"
#include "audio/Messages.h"
#include "audio/play_fx.h"
#include "combat/LocationDamage.h"
#include "common/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/fpskit/NpcShooter.h"

#include <map>
#include <string>
#include <vector>

namespace rl::test {
namespace {

class SoundSwitchTest : public MissionFixture {
 protected:
  // What a fresh process holds before the first scene reads the save.
  static void freshProcessSettings() {
    GameManager1::isSoundMute = false;
    GameManager1::isMusicMute = false;
    GameManager1::sound_volume = 0.0f;
    GameManager1::music_volume = 0.0f;
  }
  void switchSound(bool on) {
    store().setString("Sound", on ? "no" : "yes");
    store().setFloat("sound_value", on ? 1.0f : 0.0f);
  }
  // A new process on the same save: the runtime and the running settings start again.
  void restartGame() {
    runtime_.reset();
    freshProcessSettings();
    runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>());
    MissionFixture::SetUp();
  }

  struct Heard {
    int started = 0;   // one-shots started on the sources under watch
    int audible = 0;   // ...of which with any gain
    std::vector<std::string> loud;
    std::string names;  // the sources that were asked to sound
    std::vector<std::string> heard;  // every effects source and one-shot, ungoverned or above silence
  };
  // A soldier's head, to shoot: the cry, the ping, the commander's call and the kill call.
  void headShot() {
    for (const auto& e : waves().EnemySpawned)
      if (e && e->activeInHierarchy())
        for (LocationDamage* zone : e->getComponentsInChildren<LocationDamage>())
          if (zone->headShot && !zone->headShotState) {
            const Vec3 eye = Camera::main()->transform().position();
            zone->ApplyDamage(10000.0f, glm::normalize(zone->transform().position() - eye), eye,
                              Ref<GameObject>(starter().Player.get()), true, false);
            return;
          }
    ADD_FAILURE() << "no soldier's head to shoot";
  }
  // Fires the player's rifle, lets the soldiers shoot, sends a voice line and a click,
  // and looks at the gain every one-shot got.
  Heard playAndListen() {
    EffectsEar ear(rt());
    std::map<AudioSource*, int> before;
    for (AudioSource* s : rt().findObjectsOfType<AudioSource>()) before[s] = s->oneShotsStarted();

    // The player's shot, and a soldier's at him.
    seconds(1.5);  // the rifle comes up
    press("Fire1");
    std::vector<NpcShooter*> shooters;
    for (NpcShooter* n : rt().findObjectsOfType<NpcShooter>())
      if (n->gameObject().activeInHierarchy()) shooters.push_back(n);
    EXPECT_FALSE(shooters.empty()) << "no soldier out";
    if (!shooters.empty()) shooters.front()->fireShot(Camera::main()->transform().position());
    // A voice line on the wave system's vocal source, and the buttons' sounds.
    if (AudioSource* vocal = waves().VocalAudio.get()) vocal->playOneShot(interfaceClip(InterfaceSound::OpenFire));
    GameObject& camera = Camera::main()->gameObject();
    camera.sendMessage(msg::audio::Click);
    camera.sendMessage(msg::audio::play_click_sound);
    headShot();
    frames(1);
    Heard h;
    h.heard = ear.heard();  // the cry and the ping, while they sound
    seconds(3.0);           // the commander's calls that follow a kill
    for (std::string& later : ear.heard()) h.heard.push_back(std::move(later));
    for (AudioSource* s : rt().findObjectsOfType<AudioSource>()) {
      const int n = s->oneShotsStarted() - (before.count(s) ? before[s] : 0);
      if (n <= 0) continue;
      h.started += n;
      h.names += s->gameObject().name() + " ";
      if (s->lastOneShot().gain > 0.0f) {
        ++h.audible;
        h.loud.push_back(s->gameObject().name());
      }
    }
    return h;
  }
};

TEST_F(SoundSwitchTest, SoundSwitchedOffStaysSilentAcrossLoadsAndRestarts) {
  switchSound(false);
  restartGame();
  EXPECT_TRUE(GameManager1::isSoundMute) << "the start-up reads the switch";

  for (const char* when : {"first load", "loaded again", "after a restart"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "after a restart") restartGame();
    openMission(1);
    tapToStart();
    Heard h = playAndListen();
    EXPECT_GT(h.started, 2) << "the rifle, the soldiers and the voice were asked to sound: " << h.names;
    EXPECT_EQ(h.audible, 0) << "heard: " << (h.loud.empty() ? "" : h.loud.front());
    EXPECT_TRUE(h.heard.empty()) << joined(h.heard);
    EXPECT_TRUE(GameManager1::isSoundMute) << "the switch is not forgotten by the scene";
  }

  // Back on: the same things are heard.
  switchSound(true);
  restartGame();
  openMission(1);
  tapToStart();
  Heard h = playAndListen();
  EXPECT_GT(h.audible, 2);
}

}  // namespace
}  // namespace rl::test
