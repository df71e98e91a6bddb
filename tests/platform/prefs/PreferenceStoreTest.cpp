/*
 * Pins down what callers may expect of the preference store: what absent keys read as, how types
 * are kept apart, when a write is on disk and what becomes of a damaged or unreachable file. The
 * tests on real files open the same path a second time where the point is what the disk holds,
 * since the first store could answer from memory. The last test leaves the store aside and walks
 * through the environment variables that decide the save folder.
 */
#include "RuntimeFixture.h"

#include "platform/core/Log.h"

#include <fstream>

namespace rl::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and a path inside it. No store is opened here, so a
// test can plant a bad file first.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file() const { return dir.path() / "prefs.sqlite"; }
};

TEST_F(PreferenceStoreTest, AbsentKeysReadAsZeroOrTheReadersFallback) {
  auto s = PreferenceStore::inMemory();
  EXPECT_FALSE(s->has("total_coins"));
  EXPECT_EQ(s->getInt("total_coins"), 0);
  EXPECT_EQ(s->getInt("RunningLevel", 1), 1);
  EXPECT_FLOAT_EQ(s->getFloat("PlayerArmour", 300.0f), 300.0f);
  EXPECT_EQ(s->getString("Music"), "");
  s->setInt("zero", 0);
  EXPECT_TRUE(s->has("zero")) << "presence tells an absent key from a zero";
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitiveAndTypesKeptApart) {
  auto s = PreferenceStore::inMemory();
  s->setInt("Sound", 3);
  EXPECT_FALSE(s->has("sound"));
  EXPECT_EQ(s->getFloat("Sound", -1.0f), -1.0f) << "an int is not read as a float";
  EXPECT_EQ(s->getString("Sound", "x"), "x");
  // A key holds one value of one type: this replaces the int 3, so the int read after it gets its
  // fallback 9.
  s->setString("Sound", "yes");
  EXPECT_EQ(s->getInt("Sound", 9), 9);
  EXPECT_EQ(s->getString("Sound"), "yes");
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningWithTheirTypes) {
  {
    auto s = PreferenceStore::open(file());
    ASSERT_TRUE(s->persistent());
    s->setInt("total_coins", 99999);
    s->setFloat("music_value", 0.25f);
    s->setString("Music", "no");
    // Arabic letters and both kinds of quote must come back byte for byte, which fails if the text
    // is pasted unescaped into a statement.
    s->setString("name", "قناص \"quoted\" 'x'");
    s->setInt("gone", 1);
    s->deleteKey("gone");
  }
  auto s = PreferenceStore::open(file());
  EXPECT_EQ(s->getInt("total_coins"), 99999);
  EXPECT_FLOAT_EQ(s->getFloat("music_value"), 0.25f);
  EXPECT_EQ(s->getString("Music"), "no");
  EXPECT_EQ(s->getString("name"), "قناص \"quoted\" 'x'");
  EXPECT_FALSE(s->has("gone"));
  EXPECT_EQ(s->typeOf("music_value"), PreferenceStore::Type::Float);
  // Five keys were written and one deleted.
  EXPECT_EQ(s->entries().size(), 4u);
}

TEST_F(PreferenceStoreTest, WriteIsOnDiskWhileTheStoreIsStillOpen) {
  auto writer = PreferenceStore::open(file());
  writer->setInt("levels_unlocked", 7);
  // A second connection sees it at once: nothing waits for a flush or a close.
  auto reader = PreferenceStore::open(file());
  EXPECT_EQ(reader->getInt("levels_unlocked"), 7);
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarted) {
  {
    std::ofstream out(file(), std::ios::binary);
    // The text lacks the header string that begins an SQLite file, so it can't pass for a
    // database.
    out << "this is not a database, just some bytes that happen to be here........";
  }
  log::Capture capture;
  auto s = PreferenceStore::open(file());
  ASSERT_TRUE(s->persistent());
  EXPECT_TRUE(s->entries().empty());
  EXPECT_FALSE(s->setAside().empty());
  EXPECT_TRUE(fs::exists(s->setAside())) << "the damaged file is kept, not deleted";
  EXPECT_TRUE(capture.contains("damaged"));
  s->setInt("total_coins", 10);
  // Opening the original path again shows that the fresh store took the damaged file's place and
  // writes there.
  auto again = PreferenceStore::open(file());
  EXPECT_EQ(again->getInt("total_coins"), 10);
}

TEST_F(PreferenceStoreTest, TruncatedDatabaseIsRecovered) {
  {
    auto s = PreferenceStore::open(file());
    // About 100,000 bytes of values spread the table over many pages, so cutting the file to a
    // third loses much of it.
    for (int i = 0; i < 500; ++i) s->setString("key" + std::to_string(i), std::string(200, 'x'));
  }
  fs::resize_file(file(), fs::file_size(file()) / 3);
  {
    std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
    // SQLite's file header fills the first 100 bytes. Writing just past it leaves the header
    // readable and spoils the page structure behind it.
    f.seekp(100);
    f << "garbage garbage garbage garbage";
  }
  log::Capture capture;
  auto s = PreferenceStore::open(file());
  // No old key is expected back; the store just has to take and return a new value.
  s->setInt("after", 1);
  EXPECT_EQ(s->getInt("after"), 1);
}

TEST_F(PreferenceStoreTest, UnwritableLocationFallsBackToMemory) {
  fs::path blocker = dir.path() / "not-a-dir";
  // A plain file stands where the folder should be, which stops root as well, unlike permission
  // bits.
  std::ofstream(blocker) << "file";
  log::Capture capture;
  auto s = PreferenceStore::open(blocker / "prefs.sqlite");
  EXPECT_FALSE(s->persistent());
  s->setInt("total_coins", 5);
  EXPECT_EQ(s->getInt("total_coins"), 5);
  EXPECT_TRUE(capture.contains("will not be saved"));
}


// The save has always lived in $XDG_DATA_HOME/ridgeline, else ~/.local/share/ridgeline:
// players' saves must be found where they are.
TEST(SaveFolderTest, StaysWhereSavesHaveAlwaysBeen) {
  TempDir home;
  const fs::path share = home.path() / ".local" / "share" / "ridgeline";
  struct Case {
    const char* home;  // relative to the temporary folder; "" empty, nullptr unset
    const char* xdg;
    fs::path expected;
  };
  // A non-empty XDG_DATA_HOME wins, even without HOME; an empty one counts as unset and HOME
  // decides. With neither, the save goes to ridgeline-save in the working directory.
  for (const Case& c : {Case{".", "xdg", home.path() / "xdg" / "ridgeline"},
                        Case{".", nullptr, share},
                        Case{".", "", share},
                        Case{nullptr, "xdg", home.path() / "xdg" / "ridgeline"},
                        Case{"", "", fs::current_path() / "ridgeline-save"},
                        Case{nullptr, nullptr, fs::current_path() / "ridgeline-save"}}) {
    auto set = [&](const char* name, const char* value) {
      if (!value)
        unsetenv(name);
      else
        setenv(name, *value ? (home.path() / value).lexically_normal().c_str() : "", 1);
    };
    set("HOME", c.home);
    set("XDG_DATA_HOME", c.xdg);
    fs::path dir = defaultSaveDir();
    EXPECT_EQ(dir.lexically_normal(), c.expected.lexically_normal())
        << "HOME " << (c.home ? c.home : "unset") << ", XDG_DATA_HOME " << (c.xdg ? c.xdg : "unset");
    // The folder must also exist after the call, but that is asked just of the cases under the
    // temporary home.
    if (c.expected.parent_path() != fs::current_path()) {
      EXPECT_TRUE(fs::is_directory(c.expected));
    }
  }
}

}  // namespace
}  // namespace rl::test
