// Opening a save that is in trouble: each row makes a healthy save (levels_unlocked 4)
// and then the trouble, opens the store and says what must happen to the file and its
// values. The trouble is real: another process holding SQLite's lock, a read-only bind
// mount or a read-only file system, a 64 KiB tmpfs filled to the last byte (as root;
// otherwise a file-size limit of 0, which fails writes the same way).
#include "RuntimeFixture.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rl::test {
namespace {

namespace fs = std::filesystem;

// Uses a connection of its own and closes it before returning, so no lock stays behind. The
// function returns void because ASSERT_EQ needs that; a failed open ends this helper, not the
// calling test.
void sql(const fs::path& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// Replaces the whole content. The stream closes on return, so the bytes are written out before a
// store opens the file.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that can't be opened reads as an empty string.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Another program with the save open and locked until released: a child process, so
// the lock is a real file lock and not one connection of ours waiting on another.
class LockHolder {
 public:
  // The child opens the database after the fork, as SQLite connections must not be carried across
  // one. It runs the statements, answers 'y' or 'n' through the up pipe and then waits on the down
  // pipe with its transaction open. The parent waits for the answer, so once the constructor
  // returns the lock is either in place or held() is false.
  LockHolder(const fs::path& file, const char* statements) {
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(up[0]);
      // The child has to drop its own copy of this write end, or its read below would not end when
      // the parent closes the other.
      close(down[1]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK
                    ? 'y'
                    : 'n';
      if (write(up[1], &ok, 1) != 1) _exit(1);
      // No byte is ever sent: the read returns when the parent closes its end, or when the parent
      // dies.
      char c;
      (void)!read(down[0], &c, 1);
      // Skips the exit handlers and static destructors copied from the test process. The end of
      // the process drops the file lock.
      _exit(0);
    }
    // With this end still open here, a child that died before answering would leave the read below
    // waiting for good.
    close(up[1]);
    close(down[0]);
    release_ = down[1];
    char ok = 'n';
    held_ = read(up[0], &ok, 1) == 1 && ok == 'y';
    close(up[0]);
  }
  ~LockHolder() { release(); }
  bool held() const { return held_; }
  // Closing the pipe lets the child go, and waitpid makes sure that it and its lock are gone
  // before the caller writes. Resetting pid_ makes a second call do nothing, as when the
  // destructor follows an explicit release.
  void release() {
    if (pid_ <= 0) return;
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool held_ = false;
};

// Handed back by a row's make function. The test calls relieve and cleanup without checking them,
// so both must be set unless skipped holds a reason; then just cleanup runs, if there is one.
struct Trouble {
  std::function<void()> relieve;  // makes the trouble pass (the store still open)
  std::function<void()> cleanup;  // after the store is closed
  std::string skipped;            // why this machine can't make the trouble
};

// One trouble and what it must lead to. The make function gets a save whose store is already
// closed. The flags also fix the last check: a write that fails and does not land later leaves 4
// in the file, otherwise 5 is there.
struct Row {
  const char* name;
  std::function<Trouble(const fs::path& dir, const fs::path& file)> make;
  bool stays;         // the file is where it was, its values intact
  bool setAside;      // the file was moved aside and a fresh one started
  bool loads;         // its values are loaded
  bool writesFail;    // a write reports that it did not land
  bool landsLater;    // once the trouble passes, what did not land is written
};

// Permission bits don't hold root back, so the read-only rows use mounts for root and plain
// permissions for other users.
bool root() { return geteuid() == 0; }

// The save folder on a small tmpfs of its own (root only), the save copied in.
bool moveOntoTmpfs(const fs::path& dir, const char* size) {
  // The folder steps aside and an empty one takes its name as the mount point, so the save's path
  // does not change. If the mount fails, the folder is put back as it was.
  fs::path stash = dir.string() + ".stash";
  fs::rename(dir, stash);
  fs::create_directories(dir);
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, size) != 0) {
    fs::remove(dir);
    fs::rename(stash, dir);
    return false;
  }
  // Copied, since a rename can't cross from one file system to another.
  for (const auto& e : fs::directory_iterator(stash)) fs::copy(e.path(), dir / e.path().filename());
  fs::remove_all(stash);
  return true;
}

// Back off the tmpfs with what it holds.
void leaveTmpfs(const fs::path& dir) {
  // The content is copied out first because a tmpfs loses it when unmounted. The copy then takes
  // the old folder's name, so the test can open the same path again. The mounted side is just
  // read, so this works on a read-only mount too.
  fs::path stash = dir.string() + ".stash";
  fs::create_directories(stash);
  for (const auto& e : fs::directory_iterator(dir)) fs::copy(e.path(), stash / e.path().filename());
  umount(dir.c_str());
  fs::remove_all(dir);
  fs::rename(stash, dir);
}

void fillUp(const fs::path& filler) {
  std::ofstream out(filler, std::ios::binary);
  std::string block(512, 'x');
  // Flushing each block shows a full disk at once instead of leaving the bytes in the stream's
  // buffer. The cap of 4096 blocks is 2 MiB, well over the 64 KiB to be filled.
  for (int i = 0; i < 4096 && out; ++i) out.write(block.data(), block.size()), out.flush();
  out.close();
  // The last partial block too.
  std::ofstream tail(filler, std::ios::binary | std::ios::app);
  for (int i = 0; i < 512 && tail; ++i) tail.put('x'), tail.flush();
}

// Built at the first call and kept for the whole run, so a reference to a row stays valid. The
// flags at the end of each row follow the order in Row: stays, setAside, loads, writesFail,
// landsLater.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"locked elsewhere (writing)",
       [](const fs::path&, const fs::path& file) {
         auto holder = std::make_shared<LockHolder>(file, "BEGIN EXCLUSIVE; UPDATE prefs SET value = value;");
         // The lambda shares ownership of the holder, which keeps the child and its lock alive
         // after this function returns.
         Trouble t{[holder] { holder->release(); }, [] {}, holder->held() ? "" : "the lock could not be taken"};
         return t;
       },
       true, false, true, true, true},
      {"locked elsewhere (no reading either)",
       [](const fs::path&, const fs::path& file) {
         // The exclusive locking mode shuts readers out too, so the store can't load the 4. Its
         // later write of 5 is not expected to land even after the release, and the file must
         // still say 4 at the end.
         auto holder = std::make_shared<LockHolder>(
             file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;");
         Trouble t{[holder] { holder->release(); }, [] {}, holder->held() ? "" : "the lock could not be taken"};
         return t;
       },
       true, false, false, true, false},
      {"read-only file",
       [](const fs::path&, const fs::path& file) {
         Trouble t;
         if (root()) {
           // Two calls are needed: Linux ignores the read-only flag when a bind mount is made and
           // takes it on the remount. The file alone is covered; its folder can still be written.
           if (mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
               mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
             umount(file.c_str());
             t.skipped = "no bind mounts here";
           }
           t.cleanup = [file] { umount(file.c_str()); };
         } else {
           fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
           t.cleanup = [file] { fs::permissions(file, fs::perms::owner_all); };
         }
         t.relieve = [] {};
         return t;
       },
       true, false, true, true, false},
      {"read-only folder",
       [](const fs::path& dir, const fs::path&) {
         Trouble t;
         if (root()) {
           // 1 MiB leaves ample room, so the read-only remount is the one trouble. It has to come
           // after the save is copied in.
           if (!moveOntoTmpfs(dir, "size=1m") ||
               mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
             t.skipped = "no tmpfs mounts here";
           t.cleanup = [dir] { leaveTmpfs(dir); };
         } else {
           // Files in the folder can still be opened, but none can be created, such as the journal
           // SQLite keeps beside its database.
           fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
           t.cleanup = [dir] { fs::permissions(dir, fs::perms::owner_all); };
         }
         t.relieve = [] {};
         return t;
       },
       true, false, true, true, false},
      {"disk full",
       [](const fs::path& dir, const fs::path&) {
         Trouble t;
         // Root falls through to the size limit as well when the tmpfs can't be mounted, so this
         // row has no skip.
         if (root() && moveOntoTmpfs(dir, "size=64k")) {
           fs::path filler = dir / "filler";
           fillUp(filler);
           t.relieve = [filler] { fs::remove(filler); };
           t.cleanup = [dir] { leaveTmpfs(dir); };
         } else {
           // Writing past the size limit raises SIGXFSZ, which ends the process by default.
           // Ignored, it turns into a failed write.
           std::signal(SIGXFSZ, SIG_IGN);
           rlimit none{0, RLIM_INFINITY};
           rlimit was{};
           getrlimit(RLIMIT_FSIZE, &was);
           // The limit covers every file this process writes until relieve puts the old one back.
           setrlimit(RLIMIT_FSIZE, &none);
           t.relieve = [was] { setrlimit(RLIMIT_FSIZE, &was); };
           t.cleanup = [] {};
         }
         return t;
       },
       true, false, true, true, true},
      {"rows with a NULL key or type",
       [](const fs::path&, const fs::path& file) {
         fs::remove(file);
         // The columns have no types or constraints, so SQLite accepts the bad rows. Two rows are
         // sound; the value 9000000000 is beyond a 32-bit int, whose largest is 2147483647. The
         // bad rows must not cost the good ones, and the new value must land although no key is
         // declared unique.
         sql(file,
             "CREATE TABLE prefs(key, type, value);"
             "INSERT INTO prefs VALUES('levels_unlocked', 'int', 4), ('total_coins', 'int', 120), (NULL, 'int', 1), ('no_type', NULL, 2),"
             " ('not_an_int', 'int', 'abc'), ('huge', 'int', 9000000000), ('odd', 'bogus', 1),"
             " ('no_value', 'string', NULL);");
         return Trouble{[] {}, [] {}, ""};
       },
       true, false, true, false, false},
      {"a value that is not UTF-8",
       [](const fs::path&, const fs::path& file) {
         // The cast stores the bytes as text unchecked, and 0xff can't occur in UTF-8. The row
         // must not stop the other values from loading.
         sql(file, "INSERT INTO prefs VALUES('name', 'string', CAST(x'616263ff' AS TEXT));");
         return Trouble{[] {}, [] {}, ""};
       },
       true, false, true, false, false},
      {"a trigger that refuses writes",
       [](const fs::path&, const fs::path& file) {
         // Both triggers are there so that a write is refused whether it arrives as an insert or
         // an update. Reading is not affected.
         sql(file,
             "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"
             "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
         return Trouble{[] {}, [] {}, ""};
       },
       true, false, true, true, false},
      {"a header that makes the file read-only",
       [](const fs::path&, const fs::path& file) {
         std::string bytes = readBytes(file);
         // The read version in the next byte stays as it was, so SQLite still reads the file but
         // refuses to write it.
         bytes[18] = 3;  // file format write version: newer than this SQLite writes
         writeBytes(file, bytes);
         return Trouble{[] {}, [] {}, ""};
       },
       true, false, true, true, false},
      {"garbage file",
       [](const fs::path&, const fs::path& file) {
         // Without SQLite's header this is no database, so the file is moved aside. Writes succeed
         // here because they go to the fresh store.
         writeBytes(file, std::string(4096, '\x5a'));
         return Trouble{[] {}, [] {}, ""};
       },
       false, true, false, false, false},
  };
  return table;
}

class SaveTroubleTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SaveTroubleTest, OpeningKeepsTheSaveAndSaysWhatHappened) {
  const Row& row = rows()[GetParam()];
  TempDir tmp;
  const fs::path dir = tmp.path() / "save";
  const fs::path file = dir / "prefs.sqlite";
  {
    // The test later overwrites levels_unlocked but leaves total_coins alone, which makes the 120
    // the proof that the old save survived.
    auto healthy = PreferenceStore::open(file);
    ASSERT_TRUE(healthy->setInt("levels_unlocked", 4));
    ASSERT_TRUE(healthy->setInt("total_coins", 120));
  }
  Trouble trouble = row.make(dir, file);
  // Taken after the trouble is made, since the set-aside file must match the damaged bytes and not
  // the healthy ones.
  const std::string troubled = readBytes(file);
  if (!trouble.skipped.empty()) {
    if (trouble.cleanup) trouble.cleanup();
    GTEST_SKIP() << row.name << ": " << trouble.skipped;
  }
  log::Capture capture;
  {
    // The store lives in its own block so that it is closed before cleanup: a file still open
    // would keep the file system from being unmounted.
    auto store = PreferenceStore::open(file);
    SCOPED_TRACE(std::string(row.name) + "; notice: " + store->notice());
    EXPECT_EQ(store->getInt("levels_unlocked") == 4, row.loads);
    EXPECT_EQ(!store->setAside().empty(), row.setAside);
    if (row.setAside) {
      EXPECT_EQ(readBytes(store->setAside()), troubled) << "the set-aside file holds what was there";
      EXPECT_FALSE(store->notice().empty());
    }
    if (row.stays) {
      EXPECT_TRUE(fs::exists(file));
      EXPECT_TRUE(store->setAside().empty());
    }
    // 5 differs from the saved 4, so the store can't pass this off as already saved.
    const bool landed = store->setInt("levels_unlocked", 5);
    EXPECT_EQ(!landed, row.writesFail);
    EXPECT_EQ(store->getInt("levels_unlocked"), 5) << "the game goes on with the value";
    if (row.writesFail) {
      EXPECT_FALSE(store->notice().empty()) << "the player is told";
      EXPECT_FALSE(capture.errors().empty() && capture.warnings().empty()) << "and the log says so";
    }
    // Runs with the store still open, because the value waiting to be written is held there.
    trouble.relieve();
    if (row.landsLater) {
      EXPECT_TRUE(store->retryPending()) << "what did not land is written once the trouble passes";
      EXPECT_EQ(store->pendingWrites(), 0u);
    }
  }
  trouble.cleanup();

  auto after = PreferenceStore::open(file);
  if (row.stays) {
    EXPECT_EQ(after->getInt("total_coins"), 120) << "the save kept its values";
    EXPECT_EQ(after->getInt("levels_unlocked"), row.writesFail && !row.landsLater ? 4 : 5);
  }
}

// Follows the table's size, so a new row is run without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, SaveTroubleTest, ::testing::Range<std::size_t>(0, rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           std::string name = rows()[info.param].name;
                           // GoogleTest takes just letters, digits and underscores in these names:
                           // "disk full" becomes "disk_full". Row names must still differ after
                           // this.
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Must give the same local-time text as the store's set-aside names, or the planted files below
// would not be in its way.
std::string stamp(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

TEST(SaveSetAside, TwoInOneSecondKeepBothAndNeverAnEarlierOne) {
  TempDir tmp;
  const fs::path file = tmp.path() / "prefs.sqlite";
  // An earlier set-aside under the name this second (and the next) would get.
  const std::time_t now = std::time(nullptr);
  // Two seconds are covered because the clock may tick before the store opens the file.
  for (std::time_t t : {now, now + 1}) writeBytes(file.string() + ".damaged-" + stamp(t), "earlier " + stamp(t));
  std::vector<fs::path> asides;
  // The store from the first round is closed by the time the second overwrites its fresh save with
  // garbage.
  for (const char* garbage : {"first garbage ..............", "second garbage ............."}) {
    writeBytes(file, garbage);
    auto store = PreferenceStore::open(file);
    ASSERT_FALSE(store->setAside().empty());
    EXPECT_EQ(readBytes(store->setAside()), garbage);
    EXPECT_TRUE(store->setInt("levels_unlocked", 1)) << "the fresh save takes writes";
    asides.push_back(store->setAside());
  }
  EXPECT_NE(asides[0], asides[1]);
  for (std::time_t t : {now, now + 1})
    EXPECT_EQ(readBytes(file.string() + ".damaged-" + stamp(t)), "earlier " + stamp(t));
}

TEST(SaveText, TextThatIsNotUtf8IsRefusedAtTheDoor) {
  TempDir tmp;
  auto store = PreferenceStore::open(tmp.path() / "prefs.sqlite");
  EXPECT_FALSE(store->setString("name", "abc\xff"));
  // 0xc3 begins a two-byte character and "(" can't continue it. Here the fault is in the key, so
  // keys are checked as well as values.
  EXPECT_FALSE(store->setString("bad\xc3(", "fine"));
  EXPECT_FALSE(store->setString("name", "\xed\xa0\x80"));  // a lone surrogate
  // Refused text is not kept in memory either, unlike a value whose write to disk failed.
  EXPECT_FALSE(store->has("name"));
  EXPECT_TRUE(store->setString("name", "قناص ✓ 🎯"));
  EXPECT_EQ(PreferenceStore::open(tmp.path() / "prefs.sqlite")->getString("name"), "قناص ✓ 🎯");
}

TEST(SaveFolder, AFileWhereTheFolderShouldBeKeepsNothingAndSaysSo) {
  TempDir tmp;
  const fs::path blocker = tmp.path() / "save";
  writeBytes(blocker, "a file");
  auto store = PreferenceStore::open(blocker / "prefs.sqlite");
  // The path runs through a plain file, so neither the folder nor the database can be made, and
  // this counts as having no file rather than as failing writes.
  EXPECT_EQ(store->health(), PreferenceStore::Health::NoFile);
  EXPECT_FALSE(store->setInt("levels_unlocked", 2));
  EXPECT_EQ(readBytes(blocker), "a file");
  EXPECT_FALSE(store->notice().empty());
}

// A batch's writes reach the disk together when the outermost batch ends; a save locked by
// another program keeps them waiting, and they land once it lets go.
TEST(SaveBatch, WritesLandTogetherAtTheOutermostEndAndWaitOutALock) {
  TempDir tmp;
  const fs::path file = tmp.path() / "prefs.sqlite";
  auto store = PreferenceStore::open(file);
  ASSERT_TRUE(store->setInt("gone", 1));
  {
    // Not ended by hand: leaving the block ends it and writes all three changes.
    PreferenceStore::WriteBatch outer(*store);
    EXPECT_TRUE(store->setInt("total_coins", 250));
    {
      PreferenceStore::WriteBatch inner(*store);
      EXPECT_TRUE(store->setString("Music", "no"));
      EXPECT_TRUE(store->deleteKey("gone"));
      EXPECT_TRUE(inner.end());
    }
    EXPECT_EQ(store->getInt("total_coins"), 250) << "a batched write is read back at once";
    // A second store reads the file itself, while the first would answer with the batched values.
    auto before = PreferenceStore::open(file);
    EXPECT_FALSE(before->has("total_coins")) << "nothing is written before the outermost batch ends";
    EXPECT_FALSE(before->has("Music"));
    EXPECT_TRUE(before->has("gone"));
  }
  {
    auto after = PreferenceStore::open(file);
    EXPECT_EQ(after->getInt("total_coins"), 250);
    EXPECT_EQ(after->getString("Music"), "no");
    EXPECT_FALSE(after->has("gone"));
  }

  auto holder = std::make_unique<LockHolder>(file, "BEGIN EXCLUSIVE; UPDATE prefs SET value = value;");
  ASSERT_TRUE(holder->held());
  PreferenceStore::WriteBatch batch(*store);
  // True here means that the value joined the batch. The lock shows up when end() tries to write.
  EXPECT_TRUE(store->setInt("levels_unlocked", 3));
  EXPECT_TRUE(store->setInt("RunningLevel", 2));
  EXPECT_FALSE(batch.end()) << "the lock keeps the batch off the disk";
  EXPECT_EQ(store->pendingWrites(), 2u);
  EXPECT_EQ(store->health(), PreferenceStore::Health::WritesFail);
  holder->release();
  EXPECT_TRUE(store->retryPending());
  auto reopened = PreferenceStore::open(file);
  EXPECT_EQ(reopened->getInt("levels_unlocked"), 3);
  EXPECT_EQ(reopened->getInt("RunningLevel"), 2);
}

// Writing what the save already holds touches no file; anything else still goes to disk,
// and a value still waiting to land is tried again even when written once more.
TEST(SaveBatch, TheSameValueAgainIsNoWriteButAWaitingOneIsRetried) {
  TempDir tmp;
  const fs::path file = tmp.path() / "prefs.sqlite";
  auto store = PreferenceStore::open(file);
  ASSERT_TRUE(store->setInt("levels_unlocked", 4));
  ASSERT_TRUE(store->setString("Music", "no"));
  LockHolder holder(file, "BEGIN EXCLUSIVE; UPDATE prefs SET value = value;");
  ASSERT_TRUE(holder.held());
  // With the lock held any write would fail, so a true result proves that none was tried. The same
  // goes for deleting a key that isn't there.
  EXPECT_TRUE(store->setInt("levels_unlocked", 4)) << "already on disk";
  EXPECT_TRUE(store->setString("Music", "no"));
  EXPECT_TRUE(store->deleteKey("never_written"));
  EXPECT_EQ(store->pendingWrites(), 0u);
  EXPECT_FALSE(store->setFloat("levels_unlocked", 4.0f)) << "another type is another value";
  // Were this dropped as already saved, the waiting float would land later and replace the int.
  EXPECT_FALSE(store->setInt("levels_unlocked", 4)) << "back to the value on disk, but a write waits for it";
  EXPECT_FALSE(store->setInt("levels_unlocked", 4)) << "still waiting: tried again, not taken as saved";
  // Three failed writes to one key leave one waiting entry, the latest value.
  EXPECT_EQ(store->pendingWrites(), 1u);
  holder.release();
  EXPECT_TRUE(store->retryPending());
  auto reopened = PreferenceStore::open(file);
  EXPECT_EQ(reopened->typeOf("levels_unlocked"), PreferenceStore::Type::Int);
  EXPECT_EQ(reopened->getInt("levels_unlocked"), 4);
}

}  // namespace
}  // namespace rl::test
