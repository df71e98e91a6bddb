#include "RuntimeFixture.h"

#include "audio/AudioPause.h"
#include "audio/Messages.h"
#include "audio/ingame_music.h"
#include "audio/InterfaceClips.h"
#include "audio/play_fx.h"
#include "common/GameManager1.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace rl::test {
namespace {

// Before main, so OpenAL Soft sees it when it first starts.
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1);

class InterfaceSoundsTest : public RuntimeFixture {
 protected:
  InterfaceSoundsTest() { resetSettings(); }
  ~InterfaceSoundsTest() override { resetSettings(); }
  static void resetSettings() {
    GameManager1::isSoundMute = false;
    GameManager1::isMusicMute = false;
    GameManager1::sound_volume = 0.0f;
    GameManager1::music_volume = 0.0f;
  }

  // The main camera with the interface sounds, as a scene adds them.
  play_fx& cameraFx() {
    GameObject& cam = rt().createObject("Main Camera");
    cam.setTag("MainCamera");
    auto& fx = cam.addComponent<play_fx>();
    fx.useGeneratedClips();
    return fx;
  }
  static AudioSource& sourceOf(Component& c) { return *c.getComponent<AudioSource>(); }
};

enum class Gate { Click, Cue };  // clicks need volume; cues only need the sound on
struct Row {
  const char* message;  // by name, as scene data sends it
  play_fx::Clip play_fx::*clip;  // null: the killed list
  float volume;
  Gate gate;
};
const std::vector<Row> kTable = {
    {"PlayPauseClick", &play_fx::PauseClick, 1.0f, Gate::Click},
    {"PlayLastClick", &play_fx::LastClick, 1.0f, Gate::Click},
    {"PlayChapterClick", &play_fx::ChapterClick, 1.0f, Gate::Click},
    {"PlayWeaponClick", &play_fx::WeaponClick, 1.0f, Gate::Click},
    {"Click", &play_fx::click, 1.0f, Gate::Click},
    {"Gift_Play", &play_fx::gift_, 1.0f, Gate::Click},
    {"LevelBtn", &play_fx::level_btn, 1.0f, Gate::Click},
    {"NextPrev", &play_fx::NextPrev_btn, 1.0f, Gate::Click},
    {"LockButton", &play_fx::Lock, 1.0f, Gate::Click},
    {"PurchaseButton", &play_fx::Purchase, 1.0f, Gate::Click},
    {"play_back_sound", &play_fx::back_btn, 0.8f, Gate::Cue},
    {"play_buy_sound", &play_fx::buy_btn, 0.8f, Gate::Cue},
    {"play_upgrade_sound", &play_fx::upgrade_btn, 0.8f, Gate::Cue},
    {"play_equip_sound", &play_fx::weapon_equip_btn, 0.8f, Gate::Cue},
    {"play_medic_sound", &play_fx::medic_sound, 0.3f, Gate::Cue},
    {"play_btn_pressed", &play_fx::play_sound, 0.3f, Gate::Cue},
    {"play_request_air_strike", &play_fx::request_air_strike, 1.0f, Gate::Cue},
    {"play_open_fire_sound", &play_fx::open_fire, 1.0f, Gate::Cue},
    {"play_mission_accomplish_sound", &play_fx::mission_accomplish, 1.0f, Gate::Cue},
    {"play_under_heavy_fire", &play_fx::under_heavy_fire, 1.0f, Gate::Cue},
    {"play_player_killed_sound", nullptr, 1.0f, Gate::Cue},
    {"play_click_sound", &play_fx::click, 1.0f, Gate::Cue},
};

TEST_F(InterfaceSoundsTest, EverySoundMessagePlaysItsOwnClipOnceAtItsVolume) {
  GameManager1::sound_volume = 1.0f;
  play_fx& fx = cameraFx();
  AudioSource& source = sourceOf(fx);
  EXPECT_FALSE(source.playOnAwake);
  EXPECT_FALSE(fx.click) << "each sound is made when first played, not with the scene";
  for (const Row& row : kTable) {
    SCOPED_TRACE(row.message);
    int before = source.oneShotsStarted();
    EXPECT_EQ(fx.gameObject().sendMessage(MessageId(row.message), {}, SendOptions::RequireReceiver),
              1);
    ASSERT_EQ(source.oneShotsStarted(), before + 1);
    const auto& shot = source.lastOneShot();
    ASSERT_TRUE(shot.clip);
    EXPECT_FALSE(shot.clip->empty());
    if (row.clip)
      EXPECT_EQ(shot.clip, fx.*row.clip);
    else
      EXPECT_NE(std::find(fx.player_killed.begin(), fx.player_killed.end(), shot.clip), fx.player_killed.end());
    EXPECT_FLOAT_EQ(shot.gain, row.volume);
  }
  // They overlap rather than cut each other off.
  fx.PurchaseButton();
  fx.PurchaseButton();
  fx.play_mission_accomplish_sound();
  frames(1);
  EXPECT_GE(source.oneShotsPlaying(), 3);
}

TEST_F(InterfaceSoundsTest, ClicksNeedSoundVolumeWhileOtherCuesOnlyNeedTheSoundSwitchedOn) {
  struct Setting {
    float volume;
    bool muted;
  };
  for (Setting s : {Setting{0.5f, false}, Setting{0.5f, true}, Setting{0.0f, false}, Setting{0.0f, true},
                    Setting{-0.25f, false}}) {
    SCOPED_TRACE(testing::Message() << "volume " << s.volume << (s.muted ? " muted" : " on"));
    GameManager1::sound_volume = s.volume;
    GameManager1::isSoundMute = s.muted;
    play_fx& fx = cameraFx();
    AudioSource& source = sourceOf(fx);
    for (const Row& row : kTable) {
      int before = source.oneShotsStarted();
      fx.gameObject().sendMessage(MessageId(row.message));
      bool expected = row.gate == Gate::Click ? s.volume > 0 : (s.volume > 0 || !s.muted);
      EXPECT_EQ(source.oneShotsStarted() - before, expected ? 1 : 0) << row.message;
    }
    rt().destroy(fx.gameObject());
    frames(1);
  }
}

TEST_F(InterfaceSoundsTest, KilledCueDrawsFromItsListFirstAndIsSilentWhenTheListIsEmpty) {
  GameManager1::sound_volume = 1.0f;
  play_fx& fx = cameraFx();
  AudioSource& source = sourceOf(fx);
  EXPECT_TRUE(fx.player_killed.empty()) << "the calls are made when first played, not with the scene";
  std::set<const AudioClip*> heard;
  for (int i = 0; i < 60; ++i) {
    fx.play_player_killed_sound();
    heard.insert(source.lastOneShot().clip.get());
  }
  ASSERT_EQ(fx.player_killed.size(), 3u);
  EXPECT_EQ(heard.size(), 3u);

  // The draw is made even when the settings then keep it silent.
  GameManager1::sound_volume = 0.0f;
  GameManager1::isSoundMute = true;
  Random::seed(99);
  Random::index(3);
  auto second = Random::index(1000);
  Random::seed(99);
  int before = source.oneShotsStarted();
  fx.play_player_killed_sound();
  EXPECT_EQ(source.oneShotsStarted(), before);
  EXPECT_EQ(Random::index(1000), second);

  GameManager1::sound_volume = 1.0f;
  fx.player_killed.clear();
  fx.play_player_killed_sound();
  EXPECT_EQ(source.oneShotsStarted(), before);
}

TEST_F(InterfaceSoundsTest, MissingClipsOrSourceAreReportedAndNothingPlays) {
  GameManager1::sound_volume = 1.0f;
  // A camera that already has a source keeps it: no second one is added.
  GameObject& cam = rt().createObject("Main Camera");
  auto& own = cam.addComponent<AudioSource>();
  own.playOnAwake = false;
  auto& fx = cam.addComponent<play_fx>();
  EXPECT_EQ(cam.getComponents<AudioSource>().size(), 1u);

  log::Capture capture;
  fx.Click();  // no clips filled in
  EXPECT_EQ(own.oneShotsStarted(), 0);
  EXPECT_TRUE(capture.contains("missing one-shot"));

  fx.useGeneratedClips();
  rt().destroy(own);
  frames(1);
  capture.clear();
  fx.Click();
  fx.play_back_sound();
  EXPECT_EQ(capture.warnings().size(), 1u);
  EXPECT_TRUE(capture.contains("no audio source"));
}

TEST_F(InterfaceSoundsTest, MusicStartsQuietlyOnTheSecondFrameAndSwitchesTracksByName) {
  GameObject& o = rt().createObject("music");
  auto& music = o.addComponent<ingame_music>();
  music.useGeneratedClips();
  AudioSource& source = sourceOf(music);
  // Building the scene makes no music: each bed is made when it is first played.
  EXPECT_FALSE(music.clip1);
  EXPECT_FALSE(source.clip);
  EXPECT_FALSE(source.isPlaying());
  // The first frame does not wait for bed 1: it is made meanwhile and plays from the next.
  frames(1);
  EXPECT_FALSE(source.isPlaying());
  frames(1);
  ASSERT_TRUE(music.clip1);
  EXPECT_EQ(source.clip, music.clip1);
  EXPECT_EQ(music.clip1, menuMusic(1));
  EXPECT_FALSE(music.clip2) << "bed 2 waits for the first switch to it";
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.volume, ingame_music::kVolume);

  struct Switch {
    int i;
    bool first;
  };
  for (Switch s : {Switch{2, false}, Switch{1, true}, Switch{0, false}, Switch{-7, false}, Switch{1, true}}) {
    EXPECT_EQ(o.sendMessage(msg::audio::change_music, s.i, SendOptions::RequireReceiver), 1);
    ASSERT_TRUE(source.clip) << s.i;
    EXPECT_EQ(source.clip, s.first ? music.clip1 : music.clip2) << s.i;
    EXPECT_TRUE(source.isPlaying()) << s.i;
    EXPECT_NEAR(source.time(), 0.0, 0.05) << "a switch starts the track over";
  }

  // A scene's own track is kept; the generated ones still serve the switch.
  GameObject& other = rt().createObject("music 2");
  auto scenes = AudioClip::fromSamples("scene_track", std::vector<float>(2205, 0.1f), 1, 22050);
  other.addComponent<AudioSource>(scenes, false);
  auto& music2 = other.addComponent<ingame_music>();
  music2.useGeneratedClips();
  frames(1);
  EXPECT_EQ(sourceOf(music2).clip, scenes);
  music2.change_music(2);
  EXPECT_EQ(sourceOf(music2).clip, menuMusic(2));

  // A switch before bed 1 has started wins: the next frame keeps the track it chose.
  GameObject& early = rt().createObject("music 3");
  auto& music3 = early.addComponent<ingame_music>();
  music3.useGeneratedClips();
  frames(1);
  music3.change_music(2);
  frames(1);
  EXPECT_EQ(sourceOf(music3).clip, menuMusic(2));
  EXPECT_TRUE(sourceOf(music3).isPlaying());
  EXPECT_FLOAT_EQ(sourceOf(music3).volume, ingame_music::kVolume);

  // Without a source it says so once and carries on.
  log::Capture capture;
  GameObject& bare = rt().createObject("no source");
  auto& silent = bare.addComponent<ingame_music>();
  frames(1);
  silent.change_music(2);
  EXPECT_EQ(capture.warnings().size(), 1u);
}

TEST_F(InterfaceSoundsTest, SavedAudioSwitchMutesAtCreationAndVolumeDecidesEveryFrame) {
  // "Audio" = "yes" with some sound volume: muted on creation, unmuted by the first update.
  store().setString("Audio", "yes");
  GameManager1::sound_volume = 0.5f;
  GameObject& fxObject = rt().createObject("effects");
  auto& effects = fxObject.addComponent<AudioSource>();
  effects.playOnAwake = false;
  fxObject.addComponent<AudioPause>();
  EXPECT_TRUE(GameManager1::isSoundMute);
  EXPECT_TRUE(effects.mute);
  frames(1);
  EXPECT_FALSE(effects.mute);

  // With the volume at 0 it stays muted, and a muted source plays its one-shots silently.
  GameManager1::sound_volume = 0.0f;
  frames(1);
  EXPECT_TRUE(effects.mute);
  effects.playOneShot(interfaceClip(InterfaceSound::Click));
  EXPECT_FLOAT_EQ(effects.lastOneShot().gain, 0.0f);

  // Each kind of source follows its own switch and volume.
  struct Case {
    bool isMusic;
    bool soundMute, musicMute;
    float soundVolume, musicVolume;
    bool muted;
  };
  const Case cases[] = {
      {false, true, false, 0.0f, 0.0f, true},  {false, true, true, 0.3f, 0.0f, false},
      {false, false, true, -1.0f, 0.0f, false}, {true, false, true, 0.0f, 0.0f, true},
      {true, true, true, 0.0f, 0.4f, false},   {true, true, false, 0.0f, -1.0f, false},
  };
  for (const Case& c : cases) {
    GameObject& o = rt().createObject("source");
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    o.addComponent<AudioPause>().isMusic = c.isMusic;
    frames(1);  // its first frame reads the saved switch again
    GameManager1::isSoundMute = c.soundMute;
    GameManager1::isMusicMute = c.musicMute;
    GameManager1::sound_volume = c.soundVolume;
    GameManager1::music_volume = c.musicVolume;
    frames(1);
    EXPECT_EQ(s.mute, c.muted) << (c.isMusic ? "music" : "effects") << " case " << (&c - cases);
    rt().destroy(o);
  }

  // The switches the settings save are what a new source goes by, whatever the running
  // flags said before (a scene load or a restart must not forget them).
  store().deleteKey("Audio");
  store().setString("Sound", "yes");
  store().setString("Music", "yes");
  GameManager1::isSoundMute = false;
  GameManager1::isMusicMute = false;
  rt().beginBuild();  // as a scene builds it
  GameObject& musicObject = rt().createObject("music");
  auto& music = musicObject.addComponent<AudioSource>();
  music.playOnAwake = false;
  musicObject.addComponent<AudioPause>().isMusic = true;
  rt().endBuild();
  EXPECT_TRUE(GameManager1::isSoundMute);
  EXPECT_TRUE(GameManager1::isMusicMute);
  EXPECT_TRUE(music.mute);
  GameObject& fx2 = rt().createObject("effects 2");
  auto& effects2 = fx2.addComponent<AudioSource>();
  effects2.playOnAwake = false;
  fx2.addComponent<AudioPause>();
  EXPECT_TRUE(effects2.mute);

  // Switched back on, and nothing saved at all: both read as on.
  store().setString("Sound", "no");
  store().deleteKey("Music");
  GameObject& fx3 = rt().createObject("effects 3");
  auto& effects3 = fx3.addComponent<AudioSource>();
  effects3.playOnAwake = false;
  fx3.addComponent<AudioPause>();
  EXPECT_FALSE(GameManager1::isSoundMute);
  EXPECT_FALSE(GameManager1::isMusicMute);
  EXPECT_FALSE(effects3.mute);
}

TEST_F(InterfaceSoundsTest, VolumeSettingsTurnEverySourceLiveAndMusicPlaysAtTwoThirds) {
  GameManager1::music_volume = 0.9f;
  GameManager1::sound_volume = 0.5f;
  GameObject& musicObject = rt().createObject("music");
  auto& bed = musicObject.addComponent<AudioSource>();
  bed.playOnAwake = false;
  bed.volume = 0.3f;  // its own level stays what it was made with
  AudioPause::govern(musicObject, true);
  GameObject& fxObject = rt().createObject("effects");
  auto& a = fxObject.addComponent<AudioSource>();
  auto& b = fxObject.addComponent<AudioSource>();
  a.playOnAwake = b.playOnAwake = false;
  AudioPause::govern(fxObject, false);
  frames(1);
  EXPECT_FLOAT_EQ(bed.settings().gain, 0.3f * 0.6f);
  EXPECT_FLOAT_EQ(a.settings().gain, 0.5f);
  EXPECT_FLOAT_EQ(b.settings().gain, 0.5f);
  a.playOneShot(interfaceClip(InterfaceSound::Click), 0.8f);
  EXPECT_FLOAT_EQ(a.lastOneShot().gain, 0.4f);

  // A slider moved: the next frame plays at the new level. Nonsense never goes loud.
  GameManager1::sound_volume = 0.2f;
  GameManager1::music_volume = 1.5f;
  frames(1);
  EXPECT_FLOAT_EQ(a.settings().gain, 0.2f);
  EXPECT_FLOAT_EQ(bed.settings().gain, 0.3f);
  for (float bad : {std::nanf(""), -3.0f, 40.0f}) {
    GameManager1::sound_volume = bad;
    frames(1);
    EXPECT_GE(a.settings().gain, 0.0f) << bad;
    EXPECT_LE(a.settings().gain, 1.0f) << bad;
  }
}

TEST_F(InterfaceSoundsTest, GeneratedClipsAreDistinctShortAndMadeOnce) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  std::set<std::string> names;
  for (int i = 0; i < kInterfaceSoundCount; ++i) {
    auto clip = interfaceClip(static_cast<InterfaceSound>(i));
    ASSERT_TRUE(clip) << i;
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(interfaceClip(static_cast<InterfaceSound>(i)), clip);
    EXPECT_GT(clip->length(), 0.03);
    EXPECT_LT(clip->length(), 1.5);
    int peak = 0;
    for (int16_t v : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 0.1 * 32767) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
    for (const auto& other : clips) EXPECT_NE(other->samples(), clip->samples()) << other->name();
    names.insert(clip->name());
    clips.push_back(clip);
  }
  EXPECT_EQ(names.size(), clips.size());
  // Button presses are short taps.
  for (InterfaceSound s : {InterfaceSound::Click, InterfaceSound::LevelButton, InterfaceSound::WeaponClick})
    EXPECT_LT(interfaceClip(s)->length(), 0.2);
}

TEST_F(InterfaceSoundsTest, MusicBedsAreCalmLongAndLoopWithoutASeam) {
  auto one = menuMusic(1), two = menuMusic(2);
  ASSERT_TRUE(one && two);
  EXPECT_NE(one, two);
  EXPECT_EQ(menuMusic(0), two);
  EXPECT_EQ(menuMusic(1), one);
  for (const auto& bed : {one, two}) {
    SCOPED_TRACE(bed->name());
    EXPECT_GE(bed->length(), 10.0);
    const auto& s = bed->samples();
    int peak = 0, step = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      if (i > 0) step = std::max(step, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 0.2 * 32767);
    EXPECT_LT(peak, 0.95 * 32767);
    // The jump from the last sample back to the first is no bigger than any inside.
    EXPECT_LE(std::abs(s.front() - s.back()), step);
    // No silent gap anywhere: every tenth of a second has some sound.
    std::size_t window = static_cast<std::size_t>(bed->frequency() / 10);
    for (std::size_t at = 0; at + window <= s.size(); at += window) {
      int loudest = 0;
      for (std::size_t i = at; i < at + window; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
      ASSERT_GT(loudest, 0.02 * 32767) << "at " << static_cast<double>(at) / bed->frequency() << " s";
    }
  }
}

}  // namespace
}  // namespace rl::test
