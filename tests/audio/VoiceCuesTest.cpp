// The commander's cue player with the shipped lines: the generic queue, the random
// lists, the silence while the sound is off, the subtitles, and a table that can't be
// read.
#include "RuntimeFixture.h"

#include "audio/Messages.h"
#include "audio/interactive_sound_player.h"
#include "audio/VoiceLines.h"
#include "common/GameManager1.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace rl::test {
namespace {

// Namespace-scope initialisers run before main, so the variable is set by the time OpenAL Soft
// first opens a device; its null backend needs no sound hardware. The last argument, 1, replaces a
// value already in the environment.
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1);

// The sound settings are statics that outlive a test, so the constructor turns the sound on at
// full volume and the destructor puts the volume back to 0 for whatever runs next.
class VoiceCuesTest : public RuntimeFixture {
 protected:
  VoiceCuesTest() {
    GameManager1::isSoundMute = false;
    GameManager1::sound_volume = 1.0f;
  }
  ~VoiceCuesTest() override {
    GameManager1::isSoundMute = false;
    GameManager1::sound_volume = 0.0f;
  }
  // Loaded on the first call and then shared by the tests in this process, so the shipped files
  // are read once.
  static const VoiceLineTable& lines() {
    static const VoiceLineTable t = loadVoiceLines(RL_DATA_DIR);
    return t;
  }
  // Each call builds a new object with its own source, so a test can hold two players whose
  // one-shot counts both start at zero. Their subtitles still go to the same list.
  interactive_sound_player& player() {
    GameObject& o = rt().createObject("cues");
    o.addComponent<AudioSource>().playOnAwake = false;
    auto& p = o.addComponent<interactive_sound_player>();
    p.useLines(lines());
    p.showSubtitle = [this](const std::string& text, double seconds) { shown.emplace_back(text, seconds); };
    frames(1);
    return p;
  }
  AudioSource& source(interactive_sound_player& p) { return *p.getComponent<AudioSource>(); }
  std::vector<std::pair<std::string, double>> shown;
};

TEST_F(VoiceCuesTest, TheShippedTableHasEveryLineAsRealSpeechWithItsText) {
  // The streamed message is only evaluated when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(lines().faults.empty()) << lines().faults.front();
  for (const char* list : {"mans_left", "dont_waste_bullet", "golden_bullet", "kill_them_all", "mission_accom",
                           "you_are_spotted", "generic_mission_fail", "wave_sounds", "enemy_die_sound"}) {
    ASSERT_TRUE(lines().lists.count(list)) << list;
    const auto& l = lines().lists.at(list);
    EXPECT_GE(l.size(), 3u) << list << ": several takes";
    for (const VoiceLine& v : l) {
      ASSERT_TRUE(v.clip) << list;
      EXPECT_FALSE(v.text.empty()) << list;
      // Spoken words take time; a radio line is not a blip or a monologue.
      EXPECT_GT(v.clip->length(), 0.5) << v.text;
      EXPECT_LT(v.clip->length(), 5.0) << v.text;
    }
  }
  for (const auto& [name, v] : lines().single) {
    ASSERT_TRUE(v.clip) << name;
    EXPECT_GT(v.clip->length(), 0.5) << name;
  }
  // The number passed to play_mans_left is used as the index, so six lines cover 0 to 5.
  EXPECT_EQ(lines().lists.at("mans_left").size(), 6u);
}

TEST_F(VoiceCuesTest, GenericLinesNeverTalkOverEachOther) {
  auto& p = player();
  AudioSource& s = source(p);
  const double first = p.open_fire->length();
  // Two in one frame: the first plays, the second waits the whole length of the first.
  p.play_open_fire();
  p.play_shoot_for_head();
  EXPECT_EQ(s.oneShotsStarted(), 1);
  EXPECT_TRUE(p.is_queued);
  // For a 2 s line this looks at 1.8 s, still waiting, and then at 2.05 s, started. The extra 0.05
  // s leaves room for the frame step.
  seconds(first * 0.9);
  EXPECT_EQ(s.oneShotsStarted(), 1) << "the second line started before the first was over";
  seconds(first * 0.1 + 0.05);
  EXPECT_EQ(s.oneShotsStarted(), 2);
  EXPECT_EQ(s.lastOneShot().clip, p.shoot_for_head);
  EXPECT_FALSE(p.is_queued);

  // Three in one frame: the third does not wait behind the queued one, it plays at once.
  auto& q = player();
  AudioSource& t = source(q);
  q.play_try_again();
  q.play_youare_notgood();
  q.try_some_othertime();
  EXPECT_EQ(t.oneShotsStarted(), 2);
  EXPECT_EQ(t.lastOneShot().clip, q.try_some_time);
  // The queued line waits out try_again, which was playing when it was queued; the third line does
  // not lengthen that wait.
  seconds(q.try_again->length() + 0.05);
  EXPECT_EQ(t.oneShotsStarted(), 3);
  EXPECT_EQ(t.lastOneShot().clip, q.you_are_notgood);
}

TEST_F(VoiceCuesTest, SoundOffSilencesNewCuesAndAHeadShotIsSubtitled) {
  auto& p = player();
  AudioSource& s = source(p);
  p.play_head_shot();
  ASSERT_EQ(s.oneShotsStarted(), 1);
  EXPECT_EQ(s.lastOneShot().clip, p.head_shot);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Head shot!");
  EXPECT_NEAR(shown[0].second, p.head_shot->length(), 1e-9);

  // A line queued before the switch goes off still plays when its wait ends.
  seconds(p.head_shot->length() + 0.2);
  // The head shot is over by now, so open_fire starts at once and try_again is the line left in
  // the queue.
  p.play_open_fire();
  p.play_try_again();
  GameManager1::isSoundMute = true;
  // Taken after open_fire has started, so the one further start expected below is the queued line
  // alone. The volume is still 1, so the mute flag by itself silences the new cues.
  const int before = s.oneShotsStarted();
  for (const char* cue : {"play_head_shot", "play_mission_accomplished", "play_open_fire", "play_wave_sound",
                          "play_kill_them_all", "play_golden_shot", "barrel_shot_sound", "play_fire_sound"})
    p.gameObject().sendMessage(MessageId(cue));
  p.gameObject().sendMessage(msg::audio::play_mans_left, 2);
  EXPECT_EQ(s.oneShotsStarted(), before);
  seconds(p.open_fire->length() + 0.1);
  EXPECT_EQ(s.oneShotsStarted(), before + 1);
  EXPECT_EQ(s.lastOneShot().clip, p.try_again);
}

TEST_F(VoiceCuesTest, RandomListsDrawEveryTakeAndOutOfRangeCountsPlayNothing) {
  auto& p = player();
  AudioSource& s = source(p);
  std::map<const AudioClip*, int> drawn;
  // With 3 takes and 300 draws each is expected 100 times, with a standard deviation of about 8,
  // so a margin of 35 fails only on a lopsided draw.
  for (int i = 0; i < 300; ++i) {
    p.play_mission_accomplished();
    drawn[s.lastOneShot().clip.get()]++;
  }
  ASSERT_EQ(drawn.size(), 3u);
  for (const auto& [clip, n] : drawn) EXPECT_NEAR(n, 100, 35);

  p.play_mans_left(2);
  EXPECT_EQ(s.lastOneShot().clip, p.mans_left[2]);
  const int before = s.oneShotsStarted();
  p.play_mans_left(9);
  p.play_mans_left(-1);
  EXPECT_EQ(s.oneShotsStarted(), before);
  p.mission_accom.clear();
  p.play_mission_accomplished();
  EXPECT_EQ(s.oneShotsStarted(), before);
}

TEST_F(VoiceCuesTest, ABrokenTableLeavesTheCuesSilentAndSaysWhy) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "voice");
  {
    std::ofstream(dir.path() / "voice" / "bad.ogg") << "not a vorbis stream";
    // A temporary stream closes at the end of its statement, so both files are complete before the
    // table is loaded.
    std::ofstream(dir.path() / "voice_lines.json")
        << R"({"lists": {"mission_accom": [{"file": "../../etc/passwd", "text": "x"}, {"file": "bad.ogg", "text": "y"}, 7]},
              "single": {"head_shot": {"file": "missing.ogg", "text": "Head shot!"}}})";
  }
  VoiceLineTable t = loadVoiceLines(dir.path());
  // One fault for each bad entry: the path that climbs out of the folder, the undecodable file,
  // the bare 7 and the missing file.
  EXPECT_EQ(t.faults.size(), 4u);
  auto& p = player();
  // The player already holds the shipped lines, so the silence below also shows that loading a
  // table replaces the old cues.
  p.useLines(t);
  p.play_mission_accomplished();
  p.play_head_shot();
  EXPECT_EQ(source(p).oneShotsStarted(), 0);

  // Opening the file again truncates it. A table that can't be parsed, or a folder that isn't
  // there, gives a single fault for the whole load.
  std::ofstream(dir.path() / "voice_lines.json") << "{ not json";
  EXPECT_EQ(loadVoiceLines(dir.path()).faults.size(), 1u);
  EXPECT_EQ(loadVoiceLines(dir.path() / "nowhere").faults.size(), 1u);
}

}  // namespace
}  // namespace rl::test
