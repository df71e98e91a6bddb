// The sound switch in the menu: switched off on the settings screen, every button's sound
// and every other effects source of the menu (none left outside the settings) are silent there, after the menu is opened
// again and after the game is restarted on the same save; the menu's music follows its
// own switch; switched back on, the clicks are heard.
#include "RuntimeFixture.h"
#include "SoundCheck.h"

#include "common/GameManager1.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"

#include <filesystem>

namespace rl::test {
namespace {

class MenuSoundSwitchTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    startProcess();
    runLaunchDefaults(std::filesystem::path(RL_DATA_DIR) / "config.json");  // a fresh install
    store().setInt("language_selected", 1);
  }
  void TearDown() override {
    GameManager1::isMusicMute = GameManager1::isSoundMute = false;
    GameManager1::music_volume = GameManager1::sound_volume = 0.0f;
  }
  // What a new process holds before it reads the save, on a new runtime.
  void startProcess() {
    GameManager::resetStatics();
    GameManager1::make_weapon_selection = false;
    GameManager1::isMusicMute = GameManager1::isSoundMute = false;
    GameManager1::music_volume = GameManager1::sound_volume = 0.0f;
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    rt().registerScene("1", [](Runtime&) {});
  }
  void restartGame() {
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>(std::make_unique<ManualClock>());
    startProcess();
  }
  void openMenu() {
    rt().loadScene(kMainMenuScene);
    frames(2);
  }
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  AudioSource& clicks() { return *rt().findWithTag("MainCamera")->getComponent<AudioSource>(); }
  AudioSource& music() { return *rt().find("Music")->getComponent<AudioSource>(); }
  // Every button sound the menu has, sent as its buttons send them.
  std::vector<std::string> pressAround() {
    EffectsEar ear(rt());
    for (const char* cue : {"Click", "play_click_sound", "play_back_sound", "LevelBtn", "play_btn_pressed"})
      clicks().gameObject().sendMessage(MessageId(cue));
    frames(2);
    return ear.heard();
  }
};

TEST_F(MenuSoundSwitchTest, SoundOffInTheSettingsSilencesTheMenuAcrossLoadsAndRestarts) {
  openMenu();
  tap("SettingsButton");
  tap("SoundSwitch");
  ASSERT_EQ(store().getString("Sound"), "yes");
  // The plus on the bar would give the volume back; the switch is what the player left.
  store().setFloat("sound_value", 0.0f);

  for (const char* when : {"where it was switched", "menu opened again", "after a restart"}) {
    SCOPED_TRACE(when);
    if (std::string(when) == "menu opened again") openMenu();
    if (std::string(when) == "after a restart") {
      restartGame();
      openMenu();
    }
    // Sound off only: the music plays on.
    EXPECT_GT(music().settings().gain, 0.0f);
    std::vector<std::string> heard = pressAround();
    EXPECT_TRUE(heard.empty()) << joined(heard);
    EXPECT_TRUE(GameManager1::isSoundMute);
  }

  // Back on (as the switch leaves it): the clicks are heard.
  store().setString("Sound", "no");
  store().setFloat("sound_value", 1.0f);
  restartGame();
  openMenu();
  EXPECT_FALSE(pressAround().empty()) << "switched on, the clicks sound";
}

}  // namespace
}  // namespace rl::test
