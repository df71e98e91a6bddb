// The settings screen of the main menu, pressed by name as a finger would: what a fresh
// install shows, the switches, the stepped volume bars, the sensitivity clamps, and the
// running values reaching the sound at once.
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "ads/Analytics.h"
#include "platform/services/AnalyticsOutbox.h"
#include "audio/music_sound_on_off.h"
#include "common/GameManager1.h"
#include "level/GameManager.h"
#include "meta/LaunchDefaults.h"
#include "meta/NewSlider.h"
#include "meta/sprite_switch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace rl::test {
namespace {

class SettingsPanelTest : public RuntimeFixture {
 protected:
  // The stale statics are written first and the launch defaults run before any scene is loaded, so
  // what the menu later shows must come from the stored defaults.
  void SetUp() override {
    resetGameStatics();
    GameManager1::isMusicMute = GameManager1::isSoundMute = true;  // stale values a fresh run must not show
    GameManager1::music_volume = GameManager1::sound_volume = 0.0f;
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    rt().registerScene("1", [](Runtime&) {});
    runLaunchDefaults(std::filesystem::path(RL_DATA_DIR) / "config.json");  // a fresh install
    store().setInt("language_selected", 1);
  }
  // These values are static and outlive the fixture, so they are put back for whichever test runs
  // next.
  void TearDown() override {
    GameManager1::isMusicMute = GameManager1::isSoundMute = false;
    GameManager1::music_volume = GameManager1::sound_volume = 0.0f;
  }
  // Loads the menu anew, so references to sliders or bars taken before a call belong to the
  // earlier scene and must be fetched again.
  void openSettings() {
    rt().loadScene(kMainMenuScene);
    frames(2);
    tap("SettingsButton");
    ASSERT_NE(rt().find("SettingsPanel"), nullptr);
  }
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  // This and steps() dereference the lookup unchecked, so the name must exist in the loaded menu:
  // call openSettings first.
  Slider& slider(const char* name) { return *rt().find(name)->getComponent<Slider>(); }
  NewSlider& steps(const char* name) { return *rt().find(name)->getComponent<NewSlider>(); }
  // Looks only at direct children and at their own active flag, so a switch can be read even while
  // a parent is hidden. A part that isn't there counts as not shown.
  bool shown(const char* switchName, const char* part) {
    GameObject* s = rt().find(switchName);
    for (Transform* c : s->transform().children())
      if (c->gameObject().name() == part) return c->gameObject().activeSelf();
    return false;
  }
};

TEST_F(SettingsPanelTest, AFreshInstallShowsBothOnAtHalfAndTheMusicSwitchGoesYesThenNo) {
  openSettings();
  EXPECT_FLOAT_EQ(slider("MusicVolume").value(), 0.5f);
  EXPECT_FLOAT_EQ(slider("SoundVolume").value(), 0.5f);
  EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
  EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.5f);
  for (const char* s : {"MusicSwitch", "SoundSwitch"}) {
    EXPECT_TRUE(shown(s, "On")) << s;
    EXPECT_FALSE(shown(s, "Off")) << s;
  }
  // A full bar has six steps, so half volume lights three.
  EXPECT_EQ(steps("MusicSteps").count, 3);

  tap("MusicSwitch");
  // The stored word tells whether the music is muted, not whether it is on: "yes" goes with a
  // volume of 0 and the Off picture, "no" with sound.
  EXPECT_EQ(store().getString("Music"), "yes");
  EXPECT_FLOAT_EQ(store().getFloat("music_value", -1), 0.0f);
  EXPECT_TRUE(GameManager1::isMusicMute);
  EXPECT_TRUE(shown("MusicSwitch", "Off"));
  tap("MusicSwitch");
  EXPECT_EQ(store().getString("Music"), "no");
  // Switching back on stores full volume, 1.0, and not the 0.5 that was set before the first
  // press.
  EXPECT_FLOAT_EQ(store().getFloat("music_value", -1), 1.0f) << "the volume chosen before is not kept";
  EXPECT_FALSE(GameManager1::isMusicMute);

  tap("SoundSwitch");
  EXPECT_EQ(store().getString("Sound"), "yes");
  EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.0f);
  EXPECT_FLOAT_EQ(slider("SoundVolume").value(), 0.0f) << "the slider shows the silenced volume";
  EXPECT_EQ(steps("SoundSteps").count, 0);
  // Reopened later, the menu shows what was saved.
  rt().loadScene(kMainMenuScene);
  frames(2);
  tap("SettingsButton");
  // The sound was left muted and the music on, so the two switches must differ after the reload;
  // one reading the other's key would show here.
  EXPECT_TRUE(shown("SoundSwitch", "Off"));
  EXPECT_TRUE(shown("MusicSwitch", "On"));
}

TEST_F(SettingsPanelTest, SteppedBarsRoundHalvesToEvenAndMoveTheVolumeLive) {
  openSettings();
  NewSlider& bar = steps("SoundSteps");
  Slider& volume = slider("SoundVolume");
  struct Case {
    float value;
    int count;
  } cases[] = {{0.25f, 1}, {2.0f * NewSlider::kStep, 2}, {1.0f, 6}, {0.0f, 0}};
  for (const Case& c : cases) {
    volume.setValue(c.value);
    // The bar works out its count from the slider when it is enabled, so it is called by hand
    // after each new value.
    bar.OnEnable();
    EXPECT_EQ(bar.count, c.count) << c.value;
  }
  // Exactly half way goes to the even neighbour (a float slider can't land on a half).
  EXPECT_EQ(NewSlider::wholeSteps(2.5f), 2);
  // Together with 2.5 this tells the rounding rule apart: rounding halves up would give 3 and 4,
  // to even gives 2 and 4.
  EXPECT_EQ(NewSlider::wholeSteps(3.5f), 4);
  EXPECT_EQ(NewSlider::wholeSteps(0.5f), 0);
  EXPECT_EQ(NewSlider::wholeSteps(1.4999999f), 1);
  // A value that is not a number counts as an empty bar, and one beyond the end, such as 40, stops
  // at the six steps there are.
  EXPECT_EQ(NewSlider::wholeSteps(std::nanf("")), 0);
  EXPECT_EQ(NewSlider::wholeSteps(40.0f), 6);

  // Minus from a full bar: five steps, stored, and the interface sounds follow at once.
  volume.setValue(1.0f);
  tap("SoundMinus");
  EXPECT_EQ(bar.count, 5);
  EXPECT_NEAR(store().getFloat("sound_value", -1), 5 * NewSlider::kStep, 1e-5);
  EXPECT_NEAR(GameManager1::sound_volume, 5 * NewSlider::kStep, 1e-5);
  // The interface clicks are played by the source on the camera, whose gain must change with the
  // press itself, without a reload.
  AudioSource& clicks = *rt().findWithTag("MainCamera")->getComponent<AudioSource>();
  EXPECT_NEAR(clicks.settings().gain, 5 * NewSlider::kStep, 1e-5);
  // Eight presses are more than the five steps left, and eight back up more than six, so both ends
  // are pressed against and must hold at 0 and 6.
  for (int i = 0; i < 8; ++i) tap("SoundMinus");
  EXPECT_EQ(bar.count, 0);
  EXPECT_FLOAT_EQ(store().getFloat("sound_value", -1), 0.0f);
  for (int i = 0; i < 8; ++i) tap("SoundPlus");
  EXPECT_EQ(bar.count, 6);
  EXPECT_NEAR(store().getFloat("sound_value", -1), 1.0f, 1e-5);

  // The menu's music plays at two thirds of the music volume.
  GameObject* music = rt().find("Music");
  ASSERT_NE(music, nullptr);
  AudioSource& bed = *music->getComponent<AudioSource>();
  slider("MusicVolume").setValue(0.9f);
  frames(1);
  // Two thirds of 0.9 is 0.6, which is then multiplied by the source's own volume.
  EXPECT_NEAR(bed.settings().gain, bed.volume * 0.6f, 1e-5);
}

TEST_F(SettingsPanelTest, SensitivityButtonsClampAndTheWalkingSpeedIsStored) {
  openSettings();
  Slider& s = slider("Sensitivity");
  EXPECT_FLOAT_EQ(s.value(), 0.5f) << "1.0 stored, shown at half";
  s.setValue(1.0f);
  // The stored sensitivity is twice the slider's position, so the right end means 2.0, which is
  // also the upper limit: the plus button must leave it there.
  EXPECT_FLOAT_EQ(store().getFloat("sen_value", -1), 2.0f);
  tap("SensitivityPlus");
  EXPECT_FLOAT_EQ(store().getFloat("sen_value", -1), 2.0f);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  // Position 0.05 stores 0.1, the lower limit, so minus changes nothing. Plus then moves by one
  // step of 0.1, to 0.2.
  s.setValue(0.05f);
  tap("SensitivityMinus");
  EXPECT_FLOAT_EQ(store().getFloat("sen_value", -1), 0.1f);
  EXPECT_FLOAT_EQ(GameManager1::PLayerSen, 0.1f);
  tap("SensitivityPlus");
  EXPECT_NEAR(store().getFloat("sen_value", -1), 0.2f, 1e-6);

  // A saved value out of range or not a number shows clamped, and never crashes.
  store().setFloat("sen_value", 40.0f);
  GameObject& row = s.gameObject();
  // Switching the row off and on makes the slider read the store again; 40 is held to the limit
  // and shows as the right end.
  row.setActive(false);
  row.setActive(true);
  EXPECT_FLOAT_EQ(s.value(), 1.0f);

  Slider& walk = slider("WalkSpeed");
  EXPECT_FLOAT_EQ(walk.value(), 0.5f);
  walk.setValue(0.8f);
  // The walking speed is stored exactly as the slider stands, without doubling. Mind the names:
  // the key "PlayerSen" holds the walking speed, while the static PLayerSen follows the
  // sensitivity kept under "sen_value".
  EXPECT_FLOAT_EQ(store().getFloat("PlayerSen", -1), 0.8f);

  // Pausing when the window loses the focus: on by default, one press turns it off.
  EXPECT_EQ(store().getInt("PauseOnFocusLoss", 1), 1);
  tap("PauseOnFocusLoss");
  // The fallback is the opposite of the expected value here and in the last check, so a press that
  // stored nothing would fail instead of passing on the default.
  EXPECT_EQ(store().getInt("PauseOnFocusLoss", 1), 0);
  tap("PauseOnFocusLoss");
  EXPECT_EQ(store().getInt("PauseOnFocusLoss", 0), 1);
}

TEST_F(SettingsPanelTest, TheAnalyticsSwitchStopsTheSendingAndEmptiesTheOutbox) {
  // The handler must exist before events are sent, and the test needs its outbox to count what is
  // waiting.
  AnalyticsHandler::ensure(rt());
  openSettings();
  ASSERT_TRUE(AnalyticsHandler::send("level_start", {{"level", 3}}));
  ASSERT_TRUE(AnalyticsHandler::send("level_start", {{"level", 4}}));
  // Proves that two events really wait, since otherwise finding the outbox empty after the switch
  // would say nothing.
  ASSERT_EQ(AnalyticsHandler::instance()->outbox()->events().size(), 2u);
  tap("AnalyticsSending");
  EXPECT_EQ(store().getInt("AnalyticsSending", -1), 0);
  EXPECT_TRUE(AnalyticsHandler::instance()->outbox()->events().empty()) << "what waited is thrown away";
  AnalyticsHandler::send("level_start", {{"level", 5}});
  EXPECT_TRUE(AnalyticsHandler::instance()->outbox()->events().empty()) << "nothing is kept while off";
  EXPECT_EQ(rt().find("AnalyticsSending")->getComponentInChildren<Text>()->text, "OFF");
  tap("AnalyticsSending");
  EXPECT_EQ(store().getInt("AnalyticsSending", -1), 1);
  AnalyticsHandler::send("level_start", {{"level", 6}});
  // Just the event for level 6 is there: the one sent while the switch was off does not turn up
  // later.
  EXPECT_EQ(AnalyticsHandler::instance()->outbox()->events().size(), 1u);
}

// Every control and row caption of the card is on the card and clear of every other:
// a row tucked under the buttons at the foot can be neither read nor pressed.
TEST_F(SettingsPanelTest, EveryRowIsOnTheCardAndClearOfTheOthers) {
  openSettings();
  GameObject& panel = *rt().find("SettingsPanel");
  GameObject* cardBody = nullptr;
  // Only the panel's direct children are searched, so an object called "Card" deeper down is not
  // taken by mistake.
  for (Transform* c : panel.transform().children())
    if (c->gameObject().name() == "Card") cardBody = &c->gameObject();
  ASSERT_NE(cardBody, nullptr);
  const ScreenRect card = screenRectOf(*cardBody);
  struct Item {
    std::string name;
    ScreenRect rect;
  };
  std::vector<Item> items;
  // Walks the tree under the card with a stack of its own. A hidden object is dropped together
  // with everything below it, as it takes up no room on the screen.
  std::vector<Transform*> open{&cardBody->transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    GameObject& o = t->gameObject();
    if (!o.activeInHierarchy()) continue;
    const std::string& n = o.name();
    // A caption is known by the end of its name, with something in front: "SoundCaption" has 12
    // letters and is compared from position 5, while a bare "Caption" does not count.
    const bool caption = n.size() > 7 && n.compare(n.size() - 7, 7, "Caption") == 0;
    if (o.getComponent<Button>() || caption) {
      items.push_back({n, screenRectOf(o)});
      if (!caption) continue;  // a button's own parts are its own business
    }
    for (Transform* c : t->children()) open.push_back(c);
  }
  // Guards the loops below, which would pass without a single check if the walk had found nothing.
  ASSERT_GE(items.size(), 15u);
  for (const char* row : {"MixedOperations", "AnalyticsSending", "Subtitles", "BackButton"})
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.name == row; })) << row;
  // Two rectangles overlap only if they do so on both axes, and by more than half a unit. With one
  // ending at 100, a neighbour starting at 99.6 is still clear, but one starting at 99 is not.
  auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ScreenRect& r = items[i].rect;
    EXPECT_TRUE(r.min.x >= card.min.x && r.max.x <= card.max.x && r.min.y >= card.min.y && r.max.y <= card.max.y)
        << items[i].name << " reaches off the card";
    // Starting at i + 1 compares each pair once and never an item with itself.
    for (std::size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(overlap(r, items[j].rect)) << items[i].name << " lies over " << items[j].name;
  }
}

}  // namespace
}  // namespace rl::test
