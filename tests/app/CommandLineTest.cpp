/*
 * Drives the game's command line through `run` with argument lists and checks exit codes, the two
 * output texts and what is left on disk. The runs happen inside the test process, so a signal sent
 * to its own pid reaches them and static game state outlives them. Runs within a test hand data to
 * each other through a temporary folder given as --save-dir, and SQLite is used directly where a
 * test must see or plant something behind the command's back. The validate tests put faults into
 * copies of the shipped data, and the sounds test loads the written files back.
 */
#include "RuntimeFixture.h"
#include "GameStatics.h"

#include "level/GameManager.h"
#include "meta/preloadingscene.h"
#include "platform/audio/AudioClip.h"
#include "platform/prefs/SaveFolderLock.h"

#include "RunCommand.h"

#include <nlohmann/json.hpp>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

namespace rl::test {
namespace {

// GoogleTest builds a new fixture object for each test, so the tests don't see each other's saves.
// Runs that name no folder don't get this one: a test has to pass save() itself.
class CommandLineTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string save() const { return dir.path().string(); }
};

TEST_F(CommandLineTest, PrefsEditsTheSaveAndDumpsItSortedAsJson) {
  // The three sets are separate runs, so the dump below can know the values from the save folder
  // alone. "-5" also has to pass as a value although it starts like an option, and --save-dir has
  // to work both before and after the subcommand.
  EXPECT_EQ(run({"prefs", "set", "total_coins", "int", "-5", "--save-dir", save()}).code, 0);
  EXPECT_EQ(run({"prefs", "set", "Music", "string", "no", "--save-dir", save()}).code, 0);
  EXPECT_EQ(run({"--save-dir", save(), "prefs", "set", "music_value", "float", "0.1"}).code, 0);
  Result dump = run({"prefs", "dump", "--save-dir", save()});
  ASSERT_EQ(dump.code, 0) << dump.err;
  auto json = nlohmann::json::parse(dump.out);
  std::vector<std::string> keys;
  // nlohmann::json walks an object's keys in byte order, which puts "Music" before "music_value":
  // M is 0x4D and m is 0x6D.
  for (auto& [k, v] : json.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Music", "music_value", "total_coins"}));
  EXPECT_EQ(json["total_coins"]["type"], "int");
  EXPECT_EQ(json["total_coins"]["value"], -5);
  // An exact match needs the dump to print the short decimal 0.1. The stored float widened to a
  // double would be about 0.100000001 and would not equal the double 0.1.
  EXPECT_EQ(json["music_value"]["value"], 0.1);

  EXPECT_EQ(run({"prefs", "delete", "Music", "--save-dir", save()}).code, 0);
  // A deleted key is an error for get, with the message on stderr, rather than an empty value with
  // exit status 0.
  Result get = run({"prefs", "get", "Music", "--save-dir", save()});
  EXPECT_NE(get.code, 0);
  EXPECT_NE(get.err.find("no key"), std::string::npos);
}

// Takes one save through three states of the outbox: never written, valid, and unreadable. The
// first and last must look the same to whoever parses the output: an empty array and exit status
// 0.
TEST_F(CommandLineTest, AnalyticsDumpPrintsTheOutboxAsJsonEvenWhenTheSavedOneIsDamaged) {
  Result empty = run({"analytics", "dump", "--save-dir", save()});
  ASSERT_EQ(empty.code, 0) << empty.err;
  EXPECT_EQ(nlohmann::json::parse(empty.out), nlohmann::json::array());

  // The outbox lives in the save as JSON text under an ordinary string key, which is why `prefs
  // set` is enough to plant one.
  const std::string outbox = R"([{"id":1,"name":"Ridgeline_Level_Start","params":{"level_number":1},"time":0}])";
  ASSERT_EQ(run({"prefs", "set", "analytics_outbox", "string", outbox, "--save-dir", save()}).code, 0);
  Result dump = run({"--save-dir", save(), "analytics", "dump"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  auto json = nlohmann::json::parse(dump.out);
  ASSERT_EQ(json.size(), 1u);
  EXPECT_EQ(json[0]["name"], "Ridgeline_Level_Start");

  // For prefs this is just a string, so the set succeeds; it fails to parse only when the outbox
  // is read.
  ASSERT_EQ(run({"prefs", "set", "analytics_outbox", "string", "{broken", "--save-dir", save()}).code, 0);
  Result damaged = run({"analytics", "dump", "--save-dir", save()});
  ASSERT_EQ(damaged.code, 0) << damaged.err;
  EXPECT_EQ(nlohmann::json::parse(damaged.out), nlohmann::json::array());
  // A word other than a known analytics subcommand has to fail, even though the save itself can be
  // opened.
  EXPECT_NE(run({"analytics", "send", "--save-dir", save()}).code, 0);
}

TEST_F(CommandLineTest, PrefsSaysWhenAValueDidNotLandAndDumpIsAlwaysJson) {
  // Text that is not UTF-8 is refused at the door...
  Result bad = run({"prefs", "set", "name", "string", "abc\xff", "--save-dir", save()});
  // Status 2 marks an argument that is refused before any work; a write that was tried and failed
  // gives 1 further down.
  EXPECT_EQ(bad.code, 2) << bad.err;
  EXPECT_NE(bad.err.find("UTF-8"), std::string::npos) << bad.err;
  // ...and what another program left in the save prints escaped.
  ASSERT_EQ(run({"prefs", "set", "levels_unlocked", "int", "4", "--save-dir", save()}).code, 0);
  {
    // Writes past the command's own UTF-8 check. The INSERT needs the prefs table to exist, which
    // the set of levels_unlocked just before has seen to, and the connection is closed before the
    // next run opens the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // The cast turns the four bytes 61 62 63 ff into a TEXT value without changing them, so the
    // row holds "abc" and a byte that is not valid UTF-8.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('name', 'string', CAST(x'616263ff' AS TEXT))", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  Result dump = run({"prefs", "dump", "--save-dir", save()});
  ASSERT_EQ(dump.code, 0) << dump.err;
  auto json = nlohmann::json::parse(dump.out);
  // ef bf bd is U+FFFD, the replacement character, in UTF-8. It stands in for the one bad byte,
  // while "abc" and the other key come through unharmed.
  EXPECT_EQ(json["name"]["value"], "abc\xef\xbf\xbd");
  EXPECT_EQ(json["levels_unlocked"]["value"], 4);

  // A save folder that is a file: nothing can land, and the exit status says so.
  std::string blocker = (dir.path() / "blocker").string();
  // The temporary stream is destroyed at the end of the statement, so the file is closed and on
  // disk before the run looks at it.
  std::ofstream(blocker) << "a file";
  Result nowhere = run({"prefs", "set", "levels_unlocked", "int", "5", "--save-dir", blocker});
  EXPECT_EQ(nowhere.code, 1);
  EXPECT_NE(nowhere.err.find("can't"), std::string::npos) << nowhere.err;
  // A trigger that refuses writes: the value is not there, and set fails.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // A trigger is stored in the database file, so it also acts on the connection the next run
    // opens. RAISE(ABORT) undoes the insert and makes the statement fail, although the file opens
    // normally.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  Result refused = run({"prefs", "set", "levels_unlocked", "int", "6", "--save-dir", save()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("not saved"), std::string::npos) << refused.err;
  // The failed set must leave the older value alone: 4 from the first set, not 6 and not a missing
  // key.
  EXPECT_EQ(run({"prefs", "get", "levels_unlocked", "--save-dir", save()}).out, "4\n");
}

TEST_F(CommandLineTest, ASecondGameOnTheSameSaveSaysSoAndLeavesIt) {
  // Another process plays from the folder: it holds the folder's lock.
  int ready[2];
  // The pipe is the handshake between the two processes. Without it the runs below could start
  // before the child has the lock and would then succeed.
  ASSERT_EQ(pipe(ready), 0);
  pid_t other = fork();
  // The child does nothing but claim the lock, report y or n and sleep. It must not fall through
  // into the rest of the test, which would then run twice.
  if (other == 0) {
    std::string why;
    char ok = SaveFolderLock::claimForProcess(dir.path(), why) ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    // Keeps the process, and with it the lock, alive until the parent kills it. Should pause
    // return, _exit leaves without running the exit handlers and static destructors copied from
    // the parent.
    pause();
    _exit(0);
  }
  char ok = 'n';
  // Blocks until the child has written its byte, so from here on the claim is settled. An 'n'
  // would make the checks below meaningless, hence the assertion on the answer.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  // Both ways of changing a save are tried, playing and `prefs set`, since each of them has to
  // respect the lock.
  for (std::vector<std::string> args : {std::vector<std::string>{"--headless", "--frames", "3"},
                                        std::vector<std::string>{"prefs", "set", "total_coins", "int", "7"}}) {
    args.insert(args.end(), {"--save-dir", save()});
    Result r = run(args);
    EXPECT_EQ(r.code, 1) << args[0];
    // The message carries the pid of the process that holds the lock, so a player can find the
    // other copy; here that is the forked child.
    EXPECT_NE(r.err.find("another copy of Ridgeline (process " + std::to_string(other) + ")"), std::string::npos)
        << r.err;
  }
  // The refusal has to come before the save is opened for writing, as opening it would already
  // create the file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite")) << "the save was not touched";
  // Reading is fine while the game runs.
  EXPECT_NE(run({"prefs", "dump", "--save-dir", save()}).code, 1);
  // SIGKILL can't be caught, so the child gets no chance to release the lock itself. waitpid then
  // returns once it has ended, which keeps the next set from racing a lock that is still held.
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
  // The lock goes with the process, however it ends.
  Result after = run({"prefs", "set", "total_coins", "int", "7", "--save-dir", save()});
  EXPECT_EQ(after.code, 0) << after.err;
}

TEST_F(CommandLineTest, BadValuesAndUnknownOptionsFailWithAMessage) {
  // `message` is a fragment that has to turn up somewhere in stderr or stdout; the wording around
  // it is free to change.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Several numbers sit right at a limit. 100000001 frames is one more than the 100000000 the
  // signal test runs with, and the seed 18446744073709551616 is 2^64, one more than 64 bits can
  // hold. The others test the kind of value, such as trailing letters after 12 or a float that is
  // not finite.
  for (const Case& c : std::vector<Case>{
           {{"prefs", "set", "k", "int", "12abc"}, "not an int"},
           {{"prefs", "set", "k", "float", "nan"}, "not a finite float"},
           {{"prefs", "set", "k", "bool", "1"}, "unknown type"},
           {{"prefs", "frobnicate"}, "usage"},
           {{"--bogus"}, "--bogus"},
           {{"--headless", "--frames", "-3"}, "frames"},
           {{"--headless", "--frames", "2", "--scene", "atlantis"}, "unknown scene"},
           {{"--headless", "--scene", "1", "--level", "0"}, "--level"},
           {{"--headless", "--scene", "1", "--mode", "2"}, "--mode"},
           {{"--headless", "--scene", "1", "--level", "2147483647"}, "--level"},
           {{"--headless", "--frames", "99999999999999999999999"}, "--frames"},
           {{"--headless", "--frames", "100000001"}, "--frames"},
           {{"--headless", "--seed", "-1"}, "--seed"},
           {{"--headless", "--seed", "18446744073709551616"}, "--seed"},
           {{"--headless", "--autoplay", "1000000000"}, "--autoplay"},
       }) {
    // The cases are const, so the save folder is added to a copy. It goes last, which leaves the
    // faulty argument as the first thing that can be wrong.
    auto args = c.args;
    args.push_back("--save-dir");
    args.push_back(save());
    Result r = run(args);
    EXPECT_NE(r.code, 0) << c.args[0];
    EXPECT_NE((r.err + r.out).find(c.message), std::string::npos) << r.err << r.out;
    // Runs for each case but matters for the overlong --frames value: the error may quote the
    // start of the number, not this long a stretch of it.
    EXPECT_EQ(r.err.find("999999999999999999999"), std::string::npos) << "a long number comes back cut";
  }
  // The largest seed is a seed.
  EXPECT_EQ(run({"--headless", "--frames", "1", "--seed", "18446744073709551615", "--save-dir", save()}).code, 0);
  // An empty save folder would be the player's own save.
  for (auto args : {std::vector<std::string>{"--headless", "--save-dir", ""},
                    std::vector<std::string>{"prefs", "dump", "--save-dir", ""}}) {
    Result r = run(args);
    // An empty folder name counts as a bad argument, status 2, both for a game run and for prefs.
    // It must not fall back to a default.
    EXPECT_EQ(r.code, 2) << args[0];
    EXPECT_NE(r.err.find("--save-dir"), std::string::npos) << r.err;
  }
}

// Whether the save at `file` holds `key`, read as another program would, without writing.
bool savedHasKey(const std::filesystem::path& file, const char* key) {
  // Each failure on the way, such as a file that is not there yet, a missing table or a busy
  // database, ends as false. Callers can therefore poll this while the game is still creating its
  // save.
  sqlite3* db = nullptr;
  bool found = false;
  // Read-only mode also means SQLite does not create a missing file, so polling can't leave an
  // empty database in the folder before the game gets there.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
      // SQLITE_STATIC tells SQLite not to copy the text, so `key` has to stay valid until the
      // statement is finalized below.
      sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
      found = sqlite3_step(query) == SQLITE_ROW;
    }
    // Has to come before the close, because sqlite3_close refuses while a statement is open. On a
    // null statement it does nothing, which covers a failed prepare.
    sqlite3_finalize(query);
  }
  // Needed after a failed open as well, since SQLite usually hands out a handle even then.
  sqlite3_close(db);
  return found;
}

TEST_F(CommandLineTest, HeadlessRunEndsSoonAfterSigtermOrSigintAndKeepsWhatItSaved) {
  for (int signal : {SIGTERM, SIGINT}) {
    // A folder for each signal: with a shared one, the coins saved in the SIGTERM pass would
    // already be there when the SIGINT pass starts to wait for them.
    TempDir folder;
    // Written by the sender thread and read by the main one, in ticks of the steady clock.
    std::atomic<long long> sentAt{0};
    // Once the run holds its save folder its handlers are in, and once the first screen's
    // coins are on disk there is something to keep: then the signal comes (a slow build,
    // ASan's, takes longer than any fixed wait to get there).
    std::thread sender([&] {
      // If the save never gets that far, the loop ends after 60 s and the signal goes out all the
      // same, so the run is not left to work through its 100000000 frames.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!std::filesystem::exists(folder.path() / "ridgeline.lock") ||
             !savedHasKey(folder.path() / "prefs.sqlite", "total_coins")) {
        if (std::chrono::steady_clock::now() > giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      // Taken before the kill, so the measured time covers the whole reaction even if this thread
      // is put to sleep right after sending.
      sentAt = std::chrono::steady_clock::now().time_since_epoch().count();
      // The game runs in this very process, so the signal goes to the own pid and its handlers
      // have to take it. Unhandled, either signal would end the whole test program.
      kill(getpid(), signal);
    });
    // The frame count is far beyond what can finish within the test's time, so it is the signal
    // that ends the run.
    Result r = run({"--headless", "--frames", "100000000", "--save-dir", folder.path().string()});
    const auto endedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    // The thread uses `folder` and `sentAt` by reference and must be finished before they go.
    // Destroying a thread that was not joined would also terminate the program.
    sender.join();
    // Follows the shell's convention for a process ended by a signal: SIGTERM is 15 and gives 143,
    // SIGINT is 2 and gives 130.
    EXPECT_EQ(r.code, 128 + signal) << r.err;
    // The difference of the two tick counts is taken as nanoseconds, the unit steady_clock has in
    // the common standard libraries.
    EXPECT_LT(std::chrono::nanoseconds(endedAt - sentAt.load()), std::chrono::seconds(1));
    // A stopped run still prints its JSON summary as the whole of stdout; otherwise the parse
    // would throw.
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["stopped_by_signal"], signal);
    EXPECT_LT(summary["frames"].get<long long>(), 100000000);
    // What the first screen wrote is in the save, as after a run that ends by itself.
    EXPECT_EQ(run({"prefs", "get", "total_coins", "--save-dir", folder.path().string()}).out, "10\n");
  }
}

TEST_F(CommandLineTest, WindowedRunEndsSoonAfterSigtermOrSigintAndKeepsWhatItSaved) {
  // This looks at DISPLAY alone, so a session that sets just WAYLAND_DISPLAY skips the test.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  for (int signal : {SIGTERM, SIGINT}) {
    TempDir folder;
    std::atomic<long long> sentAt{0};
    std::thread sender([&] {
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!std::filesystem::exists(folder.path() / "ridgeline.lock") ||
             !savedHasKey(folder.path() / "prefs.sqlite", "total_coins")) {
        if (std::chrono::steady_clock::now() > giveUp) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      // A few frames more in the window, then the signal.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      sentAt = std::chrono::steady_clock::now().time_since_epoch().count();
      kill(getpid(), signal);
    });
    // No frame count and no screenshot are given, so nothing in the arguments makes this run end
    // by itself.
    Result r = run({"--width", "320", "--height", "240", "--no-vsync", "--save-dir", folder.path().string()});
    const auto endedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    sender.join();
    // The assertion leaves the test at once on failure, so it has to stay after the join.
    ASSERT_EQ(r.code, 128 + signal) << r.err;
    // With a window, the signal is looked for in a message on stderr, whereas the headless test
    // finds it in the JSON summary.
    EXPECT_NE(r.err.find("stopped by signal " + std::to_string(signal)), std::string::npos) << r.err;
    EXPECT_LT(std::chrono::nanoseconds(endedAt - sentAt.load()), std::chrono::seconds(1));
    // The save is whole and free again: another run reads it and may write to it.
    EXPECT_EQ(run({"prefs", "get", "total_coins", "--save-dir", folder.path().string()}).out, "10\n");
    // A write succeeds only if the stopped run gave up the folder's lock, which matters here
    // because the process that held it is still alive.
    EXPECT_EQ(run({"prefs", "set", "Music", "string", "no", "--save-dir", folder.path().string()}).code, 0);
  }
}

TEST_F(CommandLineTest, HeadlessRunStepsTheRequestedFrames) {
  Result r = run({"--headless", "--frames", "30", "--seed", "4", "--save-dir", save()});
  ASSERT_EQ(r.code, 0) << r.err;
  auto summary = nlohmann::json::parse(r.out);
  EXPECT_EQ(summary["frames"], 30);
  // The headless clock advances by a fixed 1/60 s a frame, not by real time: 30 frames make 0.5 s
  // however fast the machine is.
  EXPECT_NEAR(summary["game_seconds"].get<double>(), 0.5, 1e-4);
}

TEST_F(CommandLineTest, TheFirstScreenStartsAFreshSaveWithTheBuildsCoins) {
  TempDir dev;
  // The same three-frame run is made twice, on separate fresh folders. On a shared one the second
  // pass would find total_coins already saved by the first.
  for (auto [flags, folder, coins] : {std::tuple{std::vector<std::string>{}, save(), "10\n"},
                                      std::tuple{std::vector<std::string>{"--dev-build"}, dev.path().string(), "99999\n"}}) {
    std::vector<std::string> args{"--headless", "--frames", "3", "--save-dir", folder};
    args.insert(args.end(), flags.begin(), flags.end());
    Result r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    // Without --scene a run starts in the preloading scene, which is the one that fills in a fresh
    // save.
    EXPECT_EQ(nlohmann::json::parse(r.out)["scene"], "preloading");
    EXPECT_EQ(run({"prefs", "get", "total_coins", "--save-dir", folder}).out, coins);
  }
  // The flag is static and stays set after the --dev-build run, so it is put back for the tests
  // that follow in this process.
  preloadingscene::developmentBuild = false;
}

TEST_F(CommandLineTest, MissionOpensAtTheLevelAndModeAsked) {
  Result r = run({"--headless", "--frames", "3", "--scene", "1", "--level", "7", "--mode", "1",
                  "--save-dir", save()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out)["scene"], "1");
  // These statics can be read here because the run took place in this process and left them as the
  // mission had them.
  EXPECT_EQ(GameManager::level_no, 7);
  EXPECT_EQ(GameManager::ModeNum, 1);
  // Every launch writes the first-run defaults into the save it opens.
  auto saved = PreferenceStore::open(dir.path() / "prefs.sqlite");
  EXPECT_EQ(saved->getInt("total_coins"), 10);
  EXPECT_TRUE(saved->has("TutFirstLevel"));
  // Level 7 and mode 1 would otherwise carry over into whichever test comes next.
  resetGameStatics();
}

TEST_F(CommandLineTest, VersionAndWindowlessRun) {
  Result v = run({"--version"});
  EXPECT_EQ(v.code, 0);
  EXPECT_FALSE(v.out.empty());
  // Without --headless the game opens a window; the screenshot makes the run end by itself.
  // With no display it must fail with a message that points at --headless.
  std::string shot = (dir.path() / "shot.png").string();
  // One command with two right outcomes, chosen by the environment. With a display it must write a
  // picture that is not empty; without one it must fail with status 1 and leave no file behind.
  Result w = run({"--save-dir", save(), "--screenshot", shot, "--at-frame", "2"});
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    ASSERT_EQ(w.code, 0) << w.err;
    EXPECT_TRUE(std::filesystem::file_size(shot) > 0);
  } else {
    EXPECT_EQ(w.code, 1);
    EXPECT_NE(w.err.find("--headless"), std::string::npos) << w.err;
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

// A copy of the shipped data with one file replaced.
std::filesystem::path dataWith(const TempDir& dir, const std::string& file, const std::string& text) {
  // Takes the regular files at the top level. Because existing files are overwritten, the same
  // folder can be filled again, and that brings back a file an earlier call took out.
  for (const auto& e : std::filesystem::directory_iterator(RL_DATA_DIR))
    if (e.is_regular_file())
      std::filesystem::copy_file(e.path(), dir.path() / e.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  // The language files too, which are checked with the tables.
  std::filesystem::copy(std::filesystem::path(RL_DATA_DIR) / "lang", dir.path() / "lang",
                        std::filesystem::copy_options::overwrite_existing);
  // Removing first means that an empty `text` leaves the file out altogether. Callers use this to
  // put a symlink or a pipe in its place, which can't be created while the name is taken.
  std::filesystem::remove(dir.path() / file);
  if (!text.empty()) std::ofstream(dir.path() / file) << text;
  return dir.path();
}

// Gives the whole file as text. A file that can't be opened yields an empty string, which then
// shows up as a parse error or a failed search in the caller.
std::string shipped(const std::string& file) {
  std::ifstream in(std::filesystem::path(RL_DATA_DIR) / file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ValidateCommandTest, RefusesWhatTheGameCannotLoadNamingFileRecordAndRule) {
  auto json = [](const std::string& file) { return nlohmann::json::parse(shipped(file)); };
  auto map = json("mission_map.json");
  auto levels = json("levels.json");
  struct Case {
    std::string file, text, message;
  };
  // Each case changes one value in a fresh copy of the shipped table, so the edits don't add up
  // and the expected message can be traced to that change.
  std::vector<Case> cases;
  // All three sides are over the 1000 m limit, from four times too long to a size no map could
  // have; the message has to stay the same.
  for (double side : {4000.0, 1e6, 1e30}) {
    auto m = map;
    m["size"] = {side, 400};
    cases.push_back({"mission_map.json", m.dump(), "mission_map.json: size: a side is longer than 1000 m"});
  }
  {
    auto m = map;
    m["hills"][0]["height"] = 1e39;  // infinity as a float
    cases.push_back({"mission_map.json", m.dump(), "mission_map.json: hills[0]: height"});
  }
  {
    auto l = levels;
    // 47 below the largest 32-bit int, so the number still fits its type and has to be caught by a
    // range rule.
    l["CombinedNewGamePlayLevels"][1]["Assaulters"]["NumOfEnemies"] = 2147483600;
    cases.push_back({"levels.json", l.dump(), "levels.json: CombinedNewGamePlayLevels[1].Assaulters: NumOfEnemies is 2147483600"});
  }
  {
    // A key given twice: the second would hide a bad first one.
    std::string text = shipped("weapons.json");
    // Edited as text because a parsed JSON object holds a key just once. The result reads
    // "fireRate": -5, followed by the shipped "fireRate", and a parser that keeps the last one
    // would see nothing wrong.
    auto at = text.find("\"fireRate\"");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "\"fireRate\": -5, ");
    cases.push_back({"weapons.json", text, "field \"fireRate\" is given twice"});
  }
  for (const Case& c : cases) {
    TempDir dir;
    Result r = run({"validate", dataWith(dir, c.file, c.text).string()});
    EXPECT_EQ(r.code, 1) << c.message;
    // The output is cut to 2000 characters in the failure text alone; the search goes through all
    // of it.
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.message << "\n" << r.out.substr(0, 2000);
  }
}

TEST(ValidateCommandTest, AFileThatIsNotARegularFileIsRefusedWithoutReadingIt) {
  TempDir zero;
  std::filesystem::path dir = dataWith(zero, "levels.json", "");
  // Reading /dev/zero never reaches an end, so this run returns only if the kind of file is
  // checked before its content. The symlink has to be followed for that check, as the message
  // speaks of a device.
  std::filesystem::create_symlink("/dev/zero", dir / "levels.json");
  Result r = run({"validate", dir.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("levels.json: file is a device"), std::string::npos) << r.out;

  TempDir fifo;
  dir = dataWith(fifo, "tips.json", "");
  dir = dataWith(fifo, "environments.json", "");
  // Opening a pipe for reading blocks until someone writes to it, and nobody does here. A
  // validator that opened it the usual way would hang instead of failing.
  ASSERT_EQ(mkfifo((dir / "environments.json").c_str(), 0600), 0);
  r = run({"validate", dir.string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("environments.json: file is a pipe"), std::string::npos) << r.out;
}

TEST(ValidateCommandTest, ShippedDataIsCleanAndABrokenCopyIsRefused) {
  Result ok = run({"validate", RL_DATA_DIR});
  EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
  EXPECT_NE(ok.out.find("data OK"), std::string::npos);

  TempDir dir;
  for (const char* f : {"levels.json", "environments.json", "mission_map.json"})
    std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / f, dir.path() / f);
  // Opening the stream truncates the copy, so the whole file is now this fragment.
  std::ofstream(dir.path() / "levels.json") << "{ not json";
  Result bad = run({"validate", dir.path().string()});
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.out.find("levels.json"), std::string::npos) << bad.out;

  // A folder that does not exist is a failure too, not an empty set of data with nothing to
  // complain about.
  Result missing = run({"validate", (dir.path() / "nowhere").string()});
  EXPECT_NE(missing.code, 0);

  // A broken weapon table is refused on its own.
  TempDir weapons;
  // From here on one folder is reused: a file is broken, checked, and copied back from the shipped
  // data before the next is broken. Leaving out a restore would let an older fault cause the next
  // failure.
  for (const char* f : {"levels.json", "environments.json", "mission_map.json", "weapons.json",
                        "bullet_camera.json", "arsenal.json", "store.json", "difficulty.json"})
    std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / f, weapons.path() / f);
  std::filesystem::copy(std::filesystem::path(RL_DATA_DIR) / "lang", weapons.path() / "lang");
  std::filesystem::copy(std::filesystem::path(RL_DATA_DIR) / "promo", weapons.path() / "promo");
  // The starting point for the steps below: this set of files passes as copied, so a later refusal
  // comes from the file just changed.
  Result clean = run({"validate", weapons.path().string()});
  EXPECT_EQ(clean.code, 0) << clean.out;
  // A cross-promotion icon sheet that is no JPEG is named.
  std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / "promo" / "icons.jpg", dir.path() / "icons.jpg");
  // The name still ends in .jpg but the content starts with the PNG signature, so the check has to
  // look at the bytes.
  std::ofstream(weapons.path() / "promo" / "icons.jpg", std::ios::trunc) << "\x89PNG\r\n\x1a\n";
  Result badSheet = run({"validate", weapons.path().string()});
  EXPECT_NE(badSheet.code, 0);
  EXPECT_NE(badSheet.out.find("promo/icons.jpg"), std::string::npos) << badSheet.out;
  std::filesystem::copy_file(dir.path() / "icons.jpg", weapons.path() / "promo" / "icons.jpg",
                             std::filesystem::copy_options::overwrite_existing);
  // Valid JSON of the wrong shape, a list where the weapon table is expected, so parsing alone
  // would not catch it.
  std::ofstream(weapons.path() / "weapons.json") << "[]";
  Result badWeapons = run({"validate", weapons.path().string()});
  EXPECT_NE(badWeapons.code, 0);
  EXPECT_NE(badWeapons.out.find("weapons.json"), std::string::npos) << badWeapons.out;

  // And a broken bullet camera file on its own.
  std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / "weapons.json",
                             weapons.path() / "weapons.json",
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(weapons.path() / "bullet_camera.json") << "{ broken";
  Result badCamera = run({"validate", weapons.path().string()});
  EXPECT_NE(badCamera.code, 0);
  EXPECT_NE(badCamera.out.find("bullet_camera.json"), std::string::npos) << badCamera.out;
  // The closing success line must not appear after a fault was reported.
  EXPECT_EQ(badCamera.out.find("data OK"), std::string::npos) << badCamera.out;

  // And the shop's prices: a skin price list one short names the weapon.
  std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / "bullet_camera.json",
                             weapons.path() / "bullet_camera.json",
                             std::filesystem::copy_options::overwrite_existing);
  // One skin and no skin prices make the first fault, and a list that stops at weapon 1 makes the
  // second. Both are looked for in one output, so checking must go on after the first fault.
  std::ofstream(weapons.path() / "arsenal.json") << R"({"skins": [{"name": "FACTORY", "pattern": "factory"}],
    "weapons": [{"weaponNumber": 1, "price": 0, "upgrades": [], "skinPrices": []}]})";
  Result badShop = run({"validate", weapons.path().string()});
  EXPECT_NE(badShop.code, 0);
  EXPECT_NE(badShop.out.find("arsenal.json: weapons[0]: skinPrices needs one price per skin"),
            std::string::npos) << badShop.out;
  EXPECT_NE(badShop.out.find("arsenal.json: weapons: weapon 2 is missing"), std::string::npos)
      << badShop.out;

  // And the store's packs: a free pack, an empty one, a page left out, a misspelt field.
  std::filesystem::copy_file(std::filesystem::path(RL_DATA_DIR) / "arsenal.json", weapons.path() / "arsenal.json",
                             std::filesystem::copy_options::overwrite_existing);
  // Four faults in one file: a price of 0, a pack of 0 items, the unknown field "prize" beside a
  // valid price of 150, and no armour page at all.
  std::ofstream(weapons.path() / "store.json") << R"({"med_kits": [{"items": 3, "price": 0}],
    "air_strikes": [{"items": 0, "price": 80}, {"items": 2, "prize": 10, "price": 150}]})";
  Result badStore = run({"validate", weapons.path().string()});
  EXPECT_NE(badStore.code, 0);
  for (const char* fault : {"store.json: med_kits[0]: price must be 1 to", "store.json: air_strikes[0]: items must be",
                            "store.json: air_strikes[1]", "store.json", "armour"})
    EXPECT_NE(badStore.out.find(fault), std::string::npos) << fault << "\n" << badStore.out;
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST(SoundsCommandTest, WritesEveryGeneratedSoundAsAWavFileAudibleAndUnclipped) {
  TempDir dir;
  // The wav folder does not exist yet, so the command has to create it.
  Result r = run({"sounds", (dir.path() / "wav").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "wav")) {
    const std::string name = entry.path().filename().string();
    files.insert(name);
    SCOPED_TRACE(name);
    // Reads each file back with the game's own loader, which tests the WAV format as well as the
    // sound in it.
    auto clip = AudioClip::load(entry.path().string());
    ASSERT_FALSE(clip->empty());
    int peak = 0;
    // Works in int because the lowest 16-bit sample, -32768, has no positive counterpart in 16
    // bits; here its size is 32768 and fails the clipping check.
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // A tenth of full scale is 3276.7, so the loudest sample has to reach 3277 at least, and 32766
    // at most to pass the next line.
    EXPECT_GT(peak, 0.1 * 32767) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
    EXPECT_NE(r.out.find(name), std::string::npos) << "listed";
  }
  // One of each family: the interface, the music, the kit, the soldiers, the weapons.
  for (const char* f : {"ui_click.wav", "music_bed_2.wav", "mission_calm.wav", "mission_combat.wav",
                        "stinger_success.wav", "stinger_fail.wav", "explosion.wav", "npc_shot.wav", "soldier_die.wav",
                        "victory.wav", "anti_materiel_shot.wav", "dry_click.wav"})
    EXPECT_TRUE(files.count(f)) << f;

  // An ordinary file stands where the output folder should go, so the folder can't be made; the
  // error has to name that path.
  std::ofstream(dir.path() / "a file") << "x";
  Result bad = run({"sounds", (dir.path() / "a file").string()});
  EXPECT_NE(bad.code, 0);
  EXPECT_NE(bad.err.find("a file"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace rl::test
