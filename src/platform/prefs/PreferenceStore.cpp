/*
 * Keeps typed key/value preferences in memory and mirrors them to a SQLite file. Opening connects,
 * checks the file and loads its rows into values_, which then answers the reads without touching
 * the disk. A change goes into values_ first, then into pending_, and flush() writes that queue in
 * one transaction, at once or when the outermost batch ends. A failed write leaves the queue as it
 * was for the next attempt. health_ decides whether flush() tries at all, and notice_ carries the
 * text meant for the player.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ctime>
#include <limits>
#include <unistd.h>

namespace rl {

namespace fs = std::filesystem;

namespace {

// Owned here. current() fills it on first use and setCurrent() replaces it, which destroys the
// store held before.
std::unique_ptr<PreferenceStore> g_current;

// Reading waits a little for another program's lock; a write during play must not stall
// a frame for long: what can't land is tried again with the next write.
constexpr int kOpenWaitMs = 1000;
constexpr int kWriteWaitMs = 100;
// Rows that can't be read are each reported up to this many, then counted.
constexpr int kReportedBadRows = 5;

// Local time to the second, 15 characters, so two calls within one second give the same text;
// moveAside() adds a counter for that.
std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// SQLite's extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517 = 2 *
// 256 + 5, and 517 & 0xff gives 5, SQLITE_BUSY.
int primary(int rc) { return rc & 0xff; }
bool damaged(int rc) { return primary(rc) == SQLITE_NOTADB || primary(rc) == SQLITE_CORRUPT; }
bool busy(int rc) { return primary(rc) == SQLITE_BUSY || primary(rc) == SQLITE_LOCKED; }

// Runs one statement to its end; the SQLite result code.
int run(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // Finalizing a null statement does nothing, so a failed prepare can come through here too.
  sqlite3_finalize(stmt);
  return rc;
}

std::string sideFile(const fs::path& file, const char* suffix) { return file.string() + suffix; }

// Looks at a link itself, not at its target: a dangling link still occupies its name.
bool pathExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Renames without replacing anything already at `to`; errno is set on failure.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the no-replace flag isn't supported. Others, such as EEXIST,
  // are real answers and stay in errno for moveAside() to read.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without no-replace renames: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // The old name goes only after the new one exists, so the file has at least one name throughout.
  return ::unlink(from.c_str()) == 0;
}

// Whether `path` can't be written for good (read-only file system, no permission),
// as opposed to a failure that may pass (a full disk).
bool cannotWrite(const fs::path& path) {
  if (::access(path.c_str(), W_OK) == 0) return false;
  // Other errors count as passing; a path that doesn't exist gives ENOENT and so returns false.
  return errno == EROFS || errno == EACCES || errno == EPERM;
}

// flush() runs this in each transaction, which IF NOT EXISTS makes harmless. The value column has
// no declared type, so SQLite keeps a value in the form it was bound in, and loadAll() can check
// that form against the type column.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL) WITHOUT ROWID";

}  // namespace

// These words are stored in the file: the schema's CHECK and the comparisons in loadAll() must use
// the same ones, or saved rows stop loading.
const char* PreferenceStore::typeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    default: return "string";
  }
}

// Decodes each sequence to its code point and then checks the range. The bytes E2 82 AC start with
// cp = 0x2, then give 0x82, then 0x20AC, which needs three bytes and passes. Empty text is valid.
bool PreferenceStore::validUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    char32_t cp;
    // The lead byte sets the length, and the mask keeps its payload bits. 0xC0 and 0xC1 could only
    // begin overlong forms and 0xF5 upwards would pass U+10FFFF, so they fall through to the
    // refusal.
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
    else return false;
    // A sequence cut off by the end of the text is refused before its missing bytes would be read.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

// Returns a store in each case, even when nothing can be kept; health_ and notice_ tell the
// result. Read-write access is tried first, then weaker ways of reading. A damaged file is moved
// aside and replaced, while a locked one is left as it is.
std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
  auto store = inMemory();
  store->file_ = file;
  store->onFile_ = true;
  const std::string name = file.string();
  std::error_code ec;
  // A failure here is not checked, since connect() then fails to open the file and reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  // This follows links, so a link to a regular file is accepted, while a folder or a device is
  // refused before SQLite sees it.
  auto status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    log::error("save file {} is not a file; it is left alone and progress this run will not be saved", name);
    store->health_ = Health::Unreadable;
    store->notice_ = "Your save (" + name + ") is not a file, so this run can't keep your progress.";
    return store;
  }

  Outcome outcome = store->connect(file, Access::ReadWrite);
  if (outcome == Outcome::Loaded) outcome = store->loadAll();
  // Maybe it can at least be read: a read-only file or folder, a disk too full for the
  // files SQLite keeps beside the save.
  for (Access access : {Access::ReadOnly, Access::ReadAlone, Access::Immutable}) {
    // Goes on only while the file is there but can't be opened: Busy and Damaged are answers that
    // another access mode must not hide. Immutable comes last because it takes no locks and so
    // wouldn't notice another program's changes.
    if (outcome != Outcome::CannotOpen || !pathExists(file)) break;
    outcome = store->connect(file, access);
    if (outcome == Outcome::Loaded) outcome = store->loadAll();
  }
  if (outcome == Outcome::Damaged) {
    // The connection has to go before the rename, or SQLite would keep working on the file under
    // its new name.
    store->closeDb();
    store->values_.clear();
    // If the damaged file stays in place, Unreadable stops flush() from writing to it.
    if (!store->moveAside()) {
      store->health_ = Health::Unreadable;
      store->notice_ = "Your save is damaged and could not be moved aside, so this run can't keep your progress.";
      return store;
    }
    log::warn("save file {} was damaged; moved it to {} and started a fresh one", name,
              store->setAside_.string());
    store->notice_ = "Your save could not be read. It was put aside as " + store->setAside_.filename().string() +
                     " and a new one was started.";
    // Only read-write is tried this time: the old file has been moved away, so there is nothing
    // left to read.
    outcome = store->connect(file, Access::ReadWrite);
    if (outcome == Outcome::Loaded) outcome = store->loadAll();
    if (outcome != Outcome::Loaded) {
      store->closeDb();
      store->values_.clear();
      store->health_ = Health::NoFile;
      log::error("cannot start a fresh save file at {}; progress this run will not be saved", name);
      store->notice_ += " The new one can't be written either, so this run can't keep your progress.";
      return store;
    }
  }

  switch (outcome) {
    case Outcome::Loaded:
      if (store->readOnly_) {
        // Separates a lasting obstacle from a passing one, because flush() gives up on ReadOnly
        // but reconnects on WritesFail. The folder counts too, since SQLite creates its log beside
        // the save. A bare file name has an empty parent path, which stands for the current
        // folder.
        if (cannotWrite(file) || cannotWrite(file.parent_path().empty() ? fs::path(".") : file.parent_path())) {
          store->health_ = Health::ReadOnly;
          log::warn("save file {} is read-only: its values are loaded, nothing will be written", name);
          store->notice_ = "Your save can't be written (read-only). You can play, but progress will not be kept.";
        } else {
          store->health_ = Health::WritesFail;
          log::warn("save file {} could only be opened for reading (is the disk full?); "
                    "writes will be tried again", name);
          store->notice_ = "Your save can't be written just now (is the disk full?). Your saved progress is "
                           "loaded; the game keeps trying to save.";
        }
      }
      return store;
    case Outcome::Busy:
      store->closeDb();
      store->values_.clear();
      // This run starts without the saved values, so flush() must stay blocked even if the lock
      // goes away later; otherwise new values could replace progress that was never loaded.
      store->health_ = Health::Unreadable;
      log::error("save file {} is locked by another program; it is left alone and this run will not be saved",
                 name);
      store->notice_ = "Your save is in use by another program, so this run can't read or keep your progress. "
                       "Close the other program and start again.";
      return store;
    // CannotOpen ends here. Damaged can't, because the block above either returned or turned it
    // into Loaded.
    default:
      store->closeDb();
      store->values_.clear();
      store->health_ = pathExists(file) ? Health::Unreadable : Health::NoFile;
      log::error("cannot keep a save file at {}; progress this run will not be saved", name);
      store->notice_ = "Your save (" + name + ") can't be opened, so this run can't keep your progress.";
      return store;
  }
}

// A last attempt for changes that failed earlier or were still held by a batch; it needs the
// connection, so closing comes second.
PreferenceStore::~PreferenceStore() {
  if (!pending_.empty()) retryPending();
  closeDb();
}

// May be called with nothing open. readOnly_ describes the connection, so it is reset along with
// it.
void PreferenceStore::closeDb() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  readOnly_ = false;
}

// Replaces the current connection, if there is one. Loaded means only that the file is open:
// SQLite puts off reading it, so in the read modes damage may not show until loadAll().
PreferenceStore::Outcome PreferenceStore::connect(const fs::path& file, Access access) {
  closeDb();
  const std::string name = file.string();
  int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  std::string target = name;
  if (access == Access::Immutable) {
    // Read as a file nobody changes: no locks and no files beside it.
    char* uri = sqlite3_mprintf("file:%s?immutable=1", name.c_str());
    target = uri ? uri : "";
    sqlite3_free(uri);
    flags |= SQLITE_OPEN_URI;
  }
  int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    log::warn("cannot open save file {}{}: {}", name, access == Access::ReadWrite ? "" : " for reading",
              db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // SQLite usually hands back a handle even when opening fails. It holds the error text and
    // still has to be closed, so this comes after the log line.
    closeDb();
    return damaged(rc) ? Outcome::Damaged : busy(rc) ? Outcome::Busy : Outcome::CannotOpen;
  }
  // From here on result codes may carry extra detail in their upper bits, which is why comparisons
  // go through primary().
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  // SQLite can fall back to read-only when asked for read-write on a file it may not write, and
  // still report success, so the connection has to be asked.
  readOnly_ = access != Access::ReadWrite || sqlite3_db_readonly(db_, "main") == 1;
  if (access == Access::ReadAlone) {
    // Without write access the shared index beside a WAL save can't be made; a reader
    // that holds the file alone keeps that index in its own memory. It has to say so
    // before its first read.
    if (run(db_, "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK)
      log::warn("save file {}: {}", name, sqlite3_errmsg(db_));
  }
  if (access != Access::ReadWrite) return Outcome::Loaded;
  // WAL with full sync: a write is on disk when the call returns.
  rc = run(db_, "PRAGMA journal_mode=WAL");
  if (damaged(rc)) return Outcome::Damaged;
  if (rc != SQLITE_OK) {
    log::warn("save file {}: cannot use its write-ahead log: {}", name, sqlite3_errmsg(db_));
    // A read-only or busy file may still load in the journal mode it has, so both go on to
    // loadAll(). Other errors return CannotOpen, which sends open() to its read modes.
    if (primary(rc) == SQLITE_READONLY) readOnly_ = true;
    else if (!busy(rc)) return Outcome::CannotOpen;
  }
  run(db_, "PRAGMA synchronous=FULL");
  return Outcome::Loaded;
}

// Checks the whole file, then reads its rows into a local map. A failed read leaves values_ alone,
// while a single bad row is skipped and costs only that key.
PreferenceStore::Outcome PreferenceStore::loadAll() {
  const std::string name = file_.string();
  // Reads the connection's latest error text, so it has to run before another call on db_ replaces
  // it.
  auto failed = [&](int rc, const char* what) {
    log::error("save file {}: {}: {}", name, what, sqlite3_errmsg(db_));
    return damaged(rc) ? Outcome::Damaged : busy(rc) ? Outcome::Busy : Outcome::CannotOpen;
  };

  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return failed(rc, "cannot check it");
  // The first row is "ok" for a sound file and otherwise describes a problem, so one step is
  // enough.
  rc = sqlite3_step(stmt);
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) return failed(rc, "cannot check it");
  if (verdict != "ok") {
    log::error("save file {} failed its integrity check: {}", name, verdict);
    return Outcome::Damaged;
  }

  // The table is looked up by name first, because selecting from a missing one fails with
  // SQLITE_ERROR, which further down means a foreign file. Without this a new, empty database
  // would be moved aside as damaged.
  rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) return failed(rc, "cannot read it");
  rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_DONE) {
    // A new file. Its table is made with the first write if it can't be made now.
    values_.clear();
    if (!readOnly_ && run(db_, kSchema) != SQLITE_OK)
      log::warn("save file {}: cannot set it up yet: {}", name, sqlite3_errmsg(db_));
    return Outcome::Loaded;
  }
  if (rc != SQLITE_ROW) return failed(rc, "cannot read it");

  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    if (primary(rc) == SQLITE_ERROR) {
      // A database, but its table is not a save's.
      log::error("save file {} is not a save of this game: {}", name, sqlite3_errmsg(db_));
      // Makes open() move the file aside rather than write rows into somebody else's table.
      return Outcome::Damaged;
    }
    return failed(rc, "cannot read it");
  }
  std::map<std::string, Value> values;
  int bad = 0;
  // Skipped rows stay in the file: flush() deletes only the keys that are waiting in pending_.
  auto skip = [&](int row, const std::string& why) {
    if (++bad <= kReportedBadRows) log::warn("save file {}: row {} skipped: {}", name, row, why);
  };
  int row = 0;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++row;
    if (sqlite3_column_type(stmt, 0) == SQLITE_NULL) {
      skip(row, "it has no key");
      continue;
    }
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text is fetched before its length because fetching may convert the value, and the length
    // must be that of the result. Using the length also keeps a key that has a zero byte inside.
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    std::string type = typeText ? std::string(typeText, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)))
                                : std::string();
    // Taken before the value is fetched, since the type SQLite reports is undefined once a fetch
    // has converted the value.
    const int valueType = sqlite3_column_type(stmt, 2);
    if (type == "int") {
      // Read as 64 bits so the range can be tested: 3000000000 is above 2147483647 and gets
      // skipped instead of wrapping to a negative number.
      sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        skip(row, "key \"" + key + "\" does not hold an int");
      else values[key] = static_cast<int>(v);
    } else if (type == "float") {
      // A whole number stored as an integer is accepted as well. 1e39 is a finite double but lies
      // beyond the largest float, about 3.4e38, so it is refused before the cast.
      double v = sqlite3_column_double(stmt, 2);
      if ((valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) || !std::isfinite(v) ||
          std::fabs(v) > std::numeric_limits<float>::max())
        skip(row, "key \"" + key + "\" does not hold a float");
      else values[key] = static_cast<float>(v);
    } else if (type == "string") {
      if (valueType != SQLITE_TEXT) {
        skip(row, "key \"" + key + "\" does not hold a text");
        continue;
      }
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
      values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
    } else {
      skip(row, "key \"" + key + "\" has " + (typeText ? "the unknown type \"" + type + "\"" : "no type"));
    }
  }
  sqlite3_finalize(stmt);
  // Any end other than SQLITE_DONE means that rows may be missing, so the partial map is dropped.
  if (rc != SQLITE_DONE) return failed(rc, "cannot read it");
  if (bad > 0) log::warn("save file {}: {} of {} rows could not be read and were left out", name, bad, row);
  values_ = std::move(values);
  return Outcome::Loaded;
}

// Tries the plain time-stamped name, then the same with -1 up to -999. A name counts as free only
// if its -wal and -shm names are free too, because those files move along with the save.
bool PreferenceStore::moveAside() {
  const std::string base = file_.string() + ".damaged-" + timestamp();
  for (int n = 0; n < 1000; ++n) {
    fs::path aside = n == 0 ? base : base + "-" + std::to_string(n);
    if (pathExists(aside) || pathExists(sideFile(aside, "-wal")) || pathExists(sideFile(aside, "-shm"))) continue;
    if (!renameNoReplace(file_, aside)) {
      // Something took the name between the check and the rename, so the next number is tried.
      if (errno == EEXIST) continue;
      log::error("save file {} is damaged and could not be moved aside: {}", file_.string(), std::strerror(errno));
      return false;
    }
    // The log beside a damaged file belongs to it; left behind, a fresh save would read it.
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path side = sideFile(file_, suffix);
      if (pathExists(side) && !renameNoReplace(side, sideFile(aside, suffix))) {
        log::error("save file {}: could not move {} aside: {}", file_.string(), side.string(), std::strerror(errno));
        return false;
      }
    }
    setAside_ = aside;
    return true;
  }
  log::error("save file {} is damaged and every name to move it to is taken", file_.string());
  return false;
}

// Sets health_ and the player's notice from a failed write. Only a read-only error ends further
// attempts; the rest become WritesFail, which flush() retries.
void PreferenceStore::noteWriteFailure(int rc) {
  // The connection's text describes its latest call, so flush() calls this before it rolls back.
  // With no connection, the general text for the code is used.
  const char* why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  Health before = health_;
  if (primary(rc) == SQLITE_READONLY) {
    health_ = Health::ReadOnly;
    notice_ = "Your save can't be written (read-only). You can play, but progress will not be kept.";
  } else {
    health_ = Health::WritesFail;
    if (primary(rc) == SQLITE_FULL)
      notice_ = "The disk is full: your latest progress is not saved yet. The game keeps trying.";
    else if (busy(rc))
      notice_ = "Another program is holding your save: your latest progress is not saved yet. "
                "The game keeps trying.";
    else
      notice_ = "Your latest progress could not be saved (" + std::string(why) + "). The game keeps trying.";
  }
  // Keeps a lasting failure from filling the log. If the disk stays full while three new keys are
  // set, the first changes health_ and is logged; the next two find it unchanged with 2 and 3
  // changes waiting, and are not.
  if (health_ != before || pending_.size() == 1)
    log::error("save file {}: {} change(s) not saved: {}", file_.string(), pending_.size(), why);
}

// Writes all waiting changes or none of them, and returns true only when nothing is left waiting.
bool PreferenceStore::flush() {
  if (pending_.empty()) return true;
  if (health_ == Health::Unreadable || health_ == Health::NoFile) return false;
  if (health_ == Health::ReadOnly) return false;
  if (!db_ || readOnly_) {
    // Opened for reading only while writes failed: try again for writing.
    if (connect(file_, Access::ReadWrite) != Outcome::Loaded || readOnly_) {
      // Closed first so that the failure is described by its code, and so that the next flush()
      // finds no connection and tries to connect again.
      closeDb();
      noteWriteFailure(SQLITE_CANTOPEN);
      return false;
    }
  }
  // Set on each flush because connect() may just have put the longer wait back.
  sqlite3_busy_timeout(db_, kWriteWaitMs);
  // Takes the write lock at once, so a busy file shows up here and not halfway through the
  // changes.
  int rc = run(db_, "BEGIN IMMEDIATE");
  // Has to come before the two prepares, which fail without the table; loadAll() may not have been
  // able to create it.
  if (rc == SQLITE_OK) rc = run(db_, kSchema);
  // A delete and an insert rather than an upsert: that works on any table shaped like
  // a save's, primary key or not.
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* erase = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr);
  // Resetting makes the statement ready for the next key, while the result returned is that of the
  // step itself.
  auto step = [&](sqlite3_stmt* stmt) {
    int r = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return r == SQLITE_DONE ? SQLITE_OK : r;
  };
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    // SQLITE_STATIC makes SQLite use the text in place. That holds because pending_ isn't touched
    // until both statements are finalized.
    sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    rc = step(erase);
    const auto& value = it->second;
    // An empty optional is a deletion, already done by the statement above. After an error, the
    // loop's condition ends the loop.
    if (rc != SQLITE_OK || !value) continue;
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The variant's index is cast straight to Type, so the alternatives of Value and the
    // enumerators must stay in the same order. typeOf() relies on this as well.
    sqlite3_bind_text(insert, 2, typeName(static_cast<Type>(value->index())), -1, SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&*value)) sqlite3_bind_int(insert, 3, *i);
    else if (auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(insert, 3, *f);
    else {
      const auto& s = std::get<std::string>(*value);
      sqlite3_bind_text(insert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    rc = step(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(erase);
  if (rc == SQLITE_OK) rc = run(db_, "COMMIT");
  if (rc != SQLITE_OK) {
    noteWriteFailure(rc);
    // SQLite rolls back by itself after some errors, and a failed BEGIN opens no transaction. In
    // both cases autocommit is on, and a ROLLBACK would itself be an error.
    if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
    return false;
  }
  // The notice is cleared only when it was about failing writes, so the one about a damaged save
  // put aside survives a successful flush.
  if (health_ == Health::WritesFail) {
    log::info("save file {}: changes are saved again", file_.string());
    health_ = Health::Good;
    notice_.clear();
  }
  // Emptied only after the COMMIT, which is what lets a failed flush be repeated in full.
  pending_.clear();
  return true;
}

// Both setting and deleting end here, a missing value meaning deletion. Text is checked before
// anything changes. Past that point false means not on disk yet: the change already counts for
// reads in this run.
bool PreferenceStore::write(const std::string& key, std::optional<Value> value) {
  if (!validUtf8(key) || (value && std::holds_alternative<std::string>(*value) &&
                          !validUtf8(std::get<std::string>(*value)))) {
    log::error("save key \"{}\": refused a key or text that is not UTF-8", validUtf8(key) ? key : "?");
    return false;
  }
  if (value) {
    // A key that is still waiting goes on even if its value is the same, so setting it again
    // retries the write.
    auto it = values_.find(key);
    // The same value again is on disk already (or waiting with the rest): no write, no sync.
    if (it != values_.end() && it->second == *value && !pending_.count(key)) return true;
    if (it != values_.end() && it->second.index() != value->index())
      log::warn("save key \"{}\" changes type from {} to {}", key,
                typeName(static_cast<Type>(it->second.index())), typeName(static_cast<Type>(value->index())));
    values_[key] = *value;
  } else {
    // A deletion still waiting in pending_ is not cut short here, so repeating it tries the disk
    // again.
    if (!values_.count(key) && !pending_.count(key)) return true;
    values_.erase(key);
  }
  if (!onFile_) return true;
  // One entry for each key, the latest winning: setting a key to 1, 2 and 3 within a batch writes
  // only the 3.
  pending_[key] = std::move(value);
  // Nothing is written inside a batch, so the answer only tells whether saving has worked so far.
  if (batchDepth_ > 0) return health_ == Health::Good;
  return flush();
}

bool PreferenceStore::retryPending() { return onFile_ ? flush() : true; }

// Batches nest by counting. With two open the depth is 2; ending the inner one leaves 1 and writes
// nothing, and ending the outer one reaches 0 and flushes. The store has to outlive the batch.
PreferenceStore::WriteBatch::WriteBatch(PreferenceStore& store) : store_(&store) { ++store.batchDepth_; }

bool PreferenceStore::WriteBatch::end() {
  if (!store_) return true;
  PreferenceStore& store = *store_;
  // Cleared first, so a second end() does nothing and the depth is lowered once for each batch.
  store_ = nullptr;
  if (--store.batchDepth_ > 0) return true;
  return store.retryPending();
}

bool PreferenceStore::has(const std::string& key) const { return values_.count(key) != 0; }

std::optional<PreferenceStore::Type> PreferenceStore::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return static_cast<Type>(it->second.index());
}

// The getters don't convert: for a key that holds the float 2.0, getInt with a fallback of 7
// returns 7.
int PreferenceStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float PreferenceStore::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

bool PreferenceStore::setInt(const std::string& key, int value) { return write(key, value); }
bool PreferenceStore::setFloat(const std::string& key, float value) { return write(key, value); }
bool PreferenceStore::setString(const std::string& key, const std::string& value) { return write(key, value); }

bool PreferenceStore::deleteKey(const std::string& key) {
  // Checked before write(), so deleting an unknown key succeeds even where its text would be
  // refused as invalid UTF-8.
  if (!has(key) && !pending_.count(key)) return true;
  return write(key, std::nullopt);
}

// Without a store set, this makes one that lives in memory only. The reference holds until the
// next setCurrent().
PreferenceStore& PreferenceStore::current() {
  if (!g_current) g_current = inMemory();
  return *g_current;
}

// The old store's destructor tries once more to save what is waiting. After a null pointer, the
// next current() creates an in-memory store.
void PreferenceStore::setCurrent(std::unique_ptr<PreferenceStore> store) { g_current = std::move(store); }

fs::path defaultSaveDir() {
  // An empty XDG_DATA_HOME counts as unset (the XDG rules); SDL would take it for a path and
  // read before its start, and an empty HOME the same.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // SDL is asked only when there is a data home or a home folder to build on; otherwise the
  // working folder is used.
  if (std::getenv("XDG_DATA_HOME") || (home && *home)) {
    // No organisation folder: the game's saves have always sat directly under the data home.
    if (char* pref = SDL_GetPrefPath("", "ridgeline")) {
      // A path that ends in a separator has no file name, so its parent is the same folder without
      // it: data/ridgeline/ becomes data/ridgeline.
      fs::path dir(pref);
      SDL_free(pref);
      // SDL ends the folder with a separator.
      return dir.has_filename() ? dir : dir.parent_path();
    }
    log::warn("no save folder from SDL ({})", SDL_GetError());
  }
  // Depends on where the game was started from, so a start from another folder finds a different
  // save. The folder itself is created later by open().
  fs::path fallback = fs::current_path() / "ridgeline-save";
  log::warn("saving in {}", fallback.string());
  return fallback;
}

}  // namespace rl
