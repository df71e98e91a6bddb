/*
 * Tests the game's text console at three depths: splitting a line into words, whole scripts run
 * headless with --exec, and lines submitted to a live console inside a mission. The script tests
 * read stdout, where a command is echoed as "> command" and its answer follows on the next line;
 * small helpers write the script, split the output and look up an answer. As the runs share this
 * process, tests reset the game's statics first and clear the development build flag afterwards,
 * while the save folder carries values between runs.
 */
#include "MissionFixture.h"
#include "RuntimeFixture.h"

#include "RunCommand.h"
#include "console/Console.h"
#include "console/ConsoleLine.h"
#include "enemies/EnemyVehicleHealth.h"
#include "platform/physics/PhysicsWorld.h"
#include "level/GameManager.h"
#include "meta/preloadingscene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rl::test {
namespace {

using Words = std::vector<std::string>;

TEST(ConsoleLineTest, WordsQuotesAndComments) {
  // No value in `words` means the line must be refused, while an empty list means there is nothing
  // to run, as for a comment or a blank line.
  struct Case {
    const char* line;
    std::optional<Words> words;
  };
  // The cases cover repeated and trailing blanks, a quoted word with a space, an escaped quote
  // kept as a plain character, and "" as a word of its own that is empty. The trailing \r is what
  // a script with Windows line ends leaves on each line; it must not become part of the 1.
  for (const Case& c : {Case{"tap  PlayButton ", Words{"tap", "PlayButton"}},
                        Case{"screenshot \"my shot.png\"", Words{"screenshot", "my shot.png"}},
                        Case{"prefs set name string a\\\"b", Words{"prefs", "set", "name", "string", "a\"b"}},
                        Case{"prefs set name string \"\"", Words{"prefs", "set", "name", "string", ""}},
                        Case{"\t# a comment", Words{}}, Case{"", Words{}}, Case{"tap \"PlayButton", std::nullopt},
                        Case{"wait 1\r", Words{"wait", "1"}}}) {
    std::string error;
    auto got = app::splitConsoleLine(c.line, error);
    EXPECT_EQ(got, c.words) << c.line;
    if (!c.words) EXPECT_NE(error.find("quote"), std::string::npos);
  }
  std::string error;
  // An overlong line, here 5000 characters, is refused even though its content is a single plain
  // word.
  EXPECT_FALSE(app::splitConsoleLine(std::string(5000, 'x'), error));
}

std::filesystem::path writeScript(const TempDir& dir, const std::string& text) {
  auto path = dir.path() / "script.txt";
  // Binary mode writes the line ends and the stray \xff byte exactly as given. The temporary
  // stream closes at the end of the statement, before a run opens the script.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::vector<std::string> outputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty last element, so lines.back() is the last line that was printed.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line that follows the echo of `command`, or "" when the command never ran.
std::string answerTo(const std::vector<std::string>& lines, const std::string& command) {
  // Compares the whole line, so "tap" does not match the echo of "tap NoSuchButton". The first
  // match counts, which makes this unfit for a command that a script gives twice.
  auto it = std::find(lines.begin(), lines.end(), "> " + command);
  // An echo with nothing after it also gives "", so a command without an answer can't be told from
  // one that never ran.
  return it == lines.end() || it + 1 == lines.end() ? std::string() : *(it + 1);
}

// A headless script: every bad line gets its one-line error and the next line runs; the
// save is read and written through the checks of `ridgeline prefs`; quit ends the run.
TEST(ConsoleScriptTest, BadLinesAnswerInOneLineAndTheScriptGoesOn) {
  GameManager::resetStatics();
  TempDir dir;
  // The order matters. The refused sets come before the good one, so the 123 read back shows that
  // neither changed the value. The time scale is halved before the 30 frames, so that the clock
  // shows it, and the last set stands after quit to prove that it is not reached.
  const auto script = writeScript(dir,
                                  "help\n"
                                  "fly to the moon\n"
                                  "tap\n"
                                  "tap NoSuchButton\n"
                                  "\"open quote\n"
                                  "scene nowhere\n"
                                  "level 0\n"
                                  "timescale fast\n"
                                  "timescale 1e400\n"
                                  "wait -1\n"
                                  "look 1\n"
                                  "press NoSuchInput\n"
                                  "kill\n"
                                  "screenshot shot.txt\n"
                                  "give coins 5\n"
                                  "god\n"
                                  "hurt 50\n"
                                  "prefs delete total_coins\n"
                                  "prefs set total_coins int 12x\n"
                                  "prefs set name string ab\xff\n"
                                  "prefs set total_coins int 123\n"
                                  "prefs get total_coins\n"
                                  "# a comment\n"
                                  "timescale 0.5\n"
                                  "waitframes 30\n"
                                  "fps\n"
                                  "quit\n"
                                  "prefs set total_coins int 999\n");
  Result r = run({"--headless", "--exec", script.string(), "--save-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = outputLines(r.out);
  struct Expect {
    const char* command;
    const char* answerStart;
  };
  // Only the start of each answer is compared, since some go on with lists or details. 1e400 is
  // more than a double can hold and must be refused like a word, not taken as infinity.
  for (const Expect& e : {Expect{"fly to the moon", "error: \"fly\" is no command (try help)"},
                          Expect{"tap", "error: usage: tap NAME"},
                          Expect{"tap NoSuchButton", "error: no button \"NoSuchButton\""},
                          Expect{"\"open quote", "error: a quote is left open"},
                          Expect{"scene nowhere", "error: no scene \"nowhere\"; scenes:"},
                          Expect{"level 0", "error: level: N is a whole number from 1"},
                          Expect{"timescale fast", "error: timescale: X is a number from 0 to 100"},
                          Expect{"timescale 1e400", "error: timescale"},
                          Expect{"wait -1", "error: wait: SECONDS"},
                          Expect{"look 1", "error: usage: look DX DY"},
                          Expect{"press NoSuchInput", "error: no input called \"NoSuchInput\""},
                          Expect{"kill", "error: kill: no player in this scene"},
                          Expect{"screenshot shot.txt", "error: screenshot: the file name ends in .png"},
                          Expect{"give coins 5", "error: \"give\" is there in a development build only"},
                          Expect{"god", "error: \"god\" is there in a development build only"},
                          Expect{"hurt 50", "error: \"hurt\" is there in a development build only"},
                          Expect{"prefs delete total_coins", "error: prefs: get KEY, or set"},
                          Expect{"prefs set total_coins int 12x", "error: "},
                          Expect{"prefs set name string ab\xff", "error: "},
                          Expect{"prefs get total_coins", "123"},
                          Expect{"timescale 0.5", "time scale 0.5"},
                          Expect{"quit", "quitting"}}) {
    const std::string answer = answerTo(lines, e.command);
    // rfind with position 0 can match at the very start only, so a result of 0 means "starts
    // with".
    EXPECT_EQ(answer.rfind(e.answerStart, 0), 0u) << e.command << " answered: " << answer;
  }
  EXPECT_NE(answerTo(lines, "help"), "");
  EXPECT_EQ(answerTo(lines, "prefs set total_coins int 999"), "") << "nothing runs after quit";
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "> # a comment"), lines.end());
  // Quit came after 30 frames, long before the run's own end.
  auto summary = nlohmann::json::parse(lines.back());
  // waitframes accounts for 30 frames; the upper bound leaves a few for the other lines. Without
  // quit the run would go on past it.
  EXPECT_GE(summary["frames"].get<long long>(), 30);
  EXPECT_LT(summary["frames"].get<long long>(), 40);
  // At half speed a frame adds 1/120 s, so 30 frames make 0.25 s. The tolerance covers the frames
  // before the timescale line, which ran at full speed: each adds another 1/120 s, and 0.05 s
  // leaves room for six.
  EXPECT_NEAR(summary["game_seconds"].get<double>(), summary["frames"].get<double>() / 120.0, 0.05)
      << "half speed after timescale 0.5";
  // Read by a separate run after the script ended, so the 123 really is in the save and not just
  // in the console's memory.
  EXPECT_EQ(run({"prefs", "get", "total_coins", "--save-dir", dir.path().string()}).out, "123\n");
  EXPECT_EQ(run({"prefs", "get", "name", "--save-dir", dir.path().string()}).code, 1) << "the bad text never landed";
}

TEST(ConsoleScriptTest, ADevelopmentBuildGivesAndSaturates) {
  GameManager::resetStatics();
  TempDir dir;
  // Starts 647 below the largest int. Adding 1000000 would overflow, so the gift has to stop at
  // 2147483647 instead of wrapping to a negative sum.
  ASSERT_EQ(run({"prefs", "set", "total_coins", "int", "2147483000", "--save-dir", dir.path().string()}).code, 0);
  const auto script = writeScript(dir, "waitframes 3\ngive coins 1000000\ngive medkit 4\ngive airstrike 0\n"
                                       "give gold 5\ngod\ngod\nspawn heli\nhurt 5\nquit\n");
  Result r = run({"--headless", "--dev-build", "--exec", script.string(), "--save-dir", dir.path().string()});
  // Cleared before the assertion, which would leave the test at once and keep the flag set for the
  // tests after it.
  preloadingscene::developmentBuild = false;
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = outputLines(r.out);
  EXPECT_EQ(answerTo(lines, "give coins 1000000"), "total_coins 2147483647");
  EXPECT_EQ(answerTo(lines, "give medkit 4").rfind("medic_pack_count ", 0), 0u);
  EXPECT_EQ(answerTo(lines, "give airstrike 0").rfind("error: give: N is a whole number", 0), 0u);
  EXPECT_EQ(answerTo(lines, "give gold 5"), "error: give: coins, medkit or airstrike");
  // The run stays outside a mission, so spawn and hurt are known commands here, unlike in a normal
  // build, but have nothing to act on.
  EXPECT_EQ(answerTo(lines, "spawn heli"), "error: spawn: no mission in this scene");
  EXPECT_EQ(answerTo(lines, "hurt 5"), "error: hurt: no player in this scene");
  // The script says "god" twice with the same echo, and answerTo would find the first alone, so
  // both answers are searched for directly.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "god mode on"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "god mode off"), lines.end());
  EXPECT_EQ(run({"prefs", "get", "total_coins", "--save-dir", dir.path().string()}).out, "2147483647\n");
}

// In a development build the view turns onto the nearest soldier or building wall; with
// nothing to turn to, or a word it doesn't know, it says so.
TEST(ConsoleScriptTest, ADevelopmentBuildAimsAtTheNearestSoldierOrWall) {
  GameManager::resetStatics();
  TempDir dir;
  // Without --scene the run has no player, so even a valid target gets an error; this is checked
  // before a mission is opened on the same save.
  const auto before = writeScript(dir, "aim enemy\nquit\n");
  Result menu = run({"--headless", "--dev-build", "--exec", before.string(), "--save-dir", dir.path().string()});
  ASSERT_EQ(menu.code, 0) << menu.err;
  EXPECT_EQ(answerTo(outputLines(menu.out), "aim enemy"), "error: aim: no player in this scene");
  ASSERT_EQ(run({"prefs", "set", "CutScenePlayed", "int", "1", "--save-dir", dir.path().string()}).code, 0);
  // "aim sky" comes after the mission has started, so its error is about the unknown word and not
  // about a missing player as in the first run.
  const auto script = writeScript(dir, "waitfor TapToStart 120\ntap TapToStart\nwaitframes 10\naim sky\n"
                                       "aim enemy\naim wall\nquit\n");
  Result r = run({"--headless", "--dev-build", "--scene", "1", "--level", "2", "--seed", "3", "--exec",
                  script.string(), "--save-dir", dir.path().string()});
  preloadingscene::developmentBuild = false;
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = outputLines(r.out);
  EXPECT_EQ(answerTo(lines, "aim sky"), "error: aim: enemy or wall");
  // The distance that follows is left out of the comparison, as it depends on where things stand.
  EXPECT_EQ(answerTo(lines, "aim enemy").rfind("aiming at the nearest enemy, ", 0), 0u) << answerTo(lines, "aim enemy");
  EXPECT_EQ(answerTo(lines, "aim wall").rfind("aiming at the nearest wall, ", 0), 0u) << answerTo(lines, "aim wall");
}

// In a development build `spawn humvee|tank|wreck` puts the vehicle (or a tank's burning
// wreck) on the ground out in the field ahead of the view; the vehicles drive at the post.
class ConsoleSpawnTest : public MissionFixture {
 protected:
  // Clears the static flag here because TearDown runs even when an assertion ends the test early;
  // the base class still has to do its own cleaning up.
  void TearDown() override {
    preloadingscene::developmentBuild = false;
    MissionFixture::TearDown();
  }
};

TEST_F(ConsoleSpawnTest, AVehicleOrAWreckStandsOnTheFieldAheadAndTheVehiclesDriveAtThePost) {
  openMission(2);
  tapToStart();
  frames(10);
  // A console attached to the fixture's runtime replaces the script here, because the test has to
  // look at the spawned objects between one line and the next.
  app::Console& console = app::Console::install(rt());
  console.developmentBuild = true;
  GameObject& player = *starter().Player;
  // `object` is the name to search the scene for and can differ from the word typed: "wreck" makes
  // a "tank_wreck". `distance` is in metres from the player.
  const struct {
    const char* kind;
    const char* object;
    float distance;
    bool drives;
  } cases[] = {{"humvee", "humvee", 100, true}, {"tank", "tank", 120, true}, {"wreck", "tank_wreck", 85, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Nothing of that name may be there beforehand, or the search after the command could return
    // an older object.
    ASSERT_EQ(rt().find(c.object), nullptr);
    const std::string line = std::string("spawn ") + c.kind;
    console.submit(line);
    frames(2);
    const auto& h = console.history();
    auto echo = std::find(h.begin(), h.end(), "> " + line);
    // Both checks are needed before the answer is read, since the echo may be missing or may be
    // the last entry.
    ASSERT_NE(echo, h.end());
    ASSERT_NE(echo + 1, h.end());
    EXPECT_EQ(*(echo + 1), fmt::format("a {} {:.0f} m ahead", c.kind, c.distance));
    GameObject* spawned = rt().find(c.object);
    ASSERT_NE(spawned, nullptr) << "nothing came";
    const Vec3 at = spawned->transform().position(), post = player.transform().position();
    // Measured on the ground plane, so a slope between the post and the vehicle does not count.
    const float off = std::hypot(at.x - post.x, at.z - post.z);
    EXPECT_NEAR(off, c.distance, 2.0f);
    // The ground under it: the first hit from above that is not the vehicle's own body.
    std::optional<float> groundY;
    // Starts 400 m above the vehicle and reaches 600 m below it, so the ground is found even if
    // the vehicle floats or has sunk. Hits whose root object is the vehicle are passed over, as
    // its roof would otherwise pass for ground.
    for (const RaycastHit& hit : rt().system<PhysicsWorld>().raycastAll(at + Vec3(0, 400, 0), Vec3(0, -1, 0), 1000.0f))
      if (!groundY && !(hit.gameObject && &hit.gameObject->transform().root() == &spawned->transform()))
        groundY = hit.point.y;
    ASSERT_TRUE(groundY.has_value()) << "no ground under it";
    EXPECT_NEAR(at.y, *groundY, 1.5f) << "not on the ground";
    auto* health = spawned->getComponent<EnemyVehicleHealth>();
    EXPECT_EQ(health != nullptr, c.drives) << "only the vehicles take hits";
    // The wreck is done here: it has no health component and is not expected to move.
    if (!c.drives) continue;
    seconds(4.0);
    const Vec3 later = spawned->transform().position();
    // `post` was copied before the wait, so it is the player's old place that counts. A humvee
    // that started 100 m away has to be closer than 97 m after 4 seconds.
    EXPECT_LT(std::hypot(later.x - post.x, later.z - post.z), off - 3.0f) << "it did not drive at the post";
  }
}

TEST(ConsoleScriptTest, AScriptThatCannotBeReadStopsTheRunWithAMessage) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "folder");
  // Three ways of not being a script. /dev/zero has no end, so it has to be refused by its kind
  // before anything is read.
  for (auto [path, message] : {std::pair{(dir.path() / "missing.txt").string(), "no such file"},
                               std::pair{(dir.path() / "folder").string(), "not a regular file"},
                               std::pair{std::string("/dev/zero"), "not a regular file"}}) {
    Result r = run({"--headless", "--exec", path, "--save-dir", dir.path().string()});
    EXPECT_EQ(r.code, 1) << path;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  // An empty path is a bad argument and gives 2, while a path that was given but can't be read
  // gives 1.
  EXPECT_EQ(run({"--headless", "--exec", "", "--save-dir", dir.path().string()}).code, 2);
}

}  // namespace
}  // namespace rl::test
