#pragma once
// The key-value store that holds everything the game remembers between runs: one flat
// namespace of case-sensitive keys, each an int, a float or a string. Reads come from
// memory; every write is on disk (SQLite, WAL) when the call returns, or the call says
// it is not.
//
// Opening never loses a save. Only a file SQLite calls damaged (not a database,
// corrupt, failing its integrity check) or one that is not a save at all is moved
// aside, under a name no earlier set-aside holds, and a fresh one started. A save that
// is busy, read-only, on a full disk or behind a permission error stays where it is:
// its values are loaded when they can be read, writes that cannot land are kept in
// memory and tried again with the next write, and `notice()` says what happened in
// plain words for the player.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace rl {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  enum class Type { Int, Float, String };

  // How the save stands after opening (and after the latest write).
  enum class Health {
    Good,         // read and writable
    ReadOnly,     // read; the file or its folder can't be written: writes are refused
    WritesFail,   // read; writes don't land just now (disk full, locked): they are retried
    Unreadable,   // the file is kept but could not be read (locked, no permission): nothing
                  // of it is loaded and nothing is written to it this run
    NoFile,       // no file could be had at all: this run lives in memory
  };

  // A store on a file; never fails (see above for what happens to a file in trouble).
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& file);
  // A store that lives only in memory (tests, or when no file can be had).
  static std::unique_ptr<PreferenceStore> inMemory();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool has(const std::string& key) const;
  // A key that is absent, or holds another type, reads as the fallback.
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0.0f) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  // Each write takes effect in memory at once and returns whether it is on disk (a
  // memory store: always true). A key or text that is not UTF-8 is refused: false, and
  // nothing changes.
  bool setInt(const std::string& key, int value);
  bool setFloat(const std::string& key, float value);
  bool setString(const std::string& key, const std::string& value);
  bool deleteKey(const std::string& key);
  // Writes once more what did not land; true when nothing is left waiting.
  bool retryPending();

  // Writes made while a batch is open take effect in memory at once and reach the disk
  // together, in one transaction with one sync, when the outermost open batch ends. A
  // write inside a batch returns true unless it is refused or the save can't take writes
  // just now; `end()` (or the batch's end of scope) says whether the lot is on disk. What
  // does not land waits and is tried again with the next write, as any write would.
  class WriteBatch {
   public:
    explicit WriteBatch(PreferenceStore& store);
    ~WriteBatch() { end(); }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
    // Closes the batch at once (a second call does nothing); true when everything is on
    // disk, or still waiting for an outer batch.
    bool end();

   private:
    PreferenceStore* store_;
  };
  bool inBatch() const { return batchDepth_ > 0; }
  std::size_t pendingWrites() const { return pending_.size(); }

  std::optional<Type> typeOf(const std::string& key) const;
  const std::map<std::string, Value>& entries() const { return values_; }
  // Where the values are kept; empty for a memory store.
  const std::filesystem::path& file() const { return file_; }
  // The file a damaged store was moved to when this one was opened, if any.
  const std::filesystem::path& setAside() const { return setAside_; }
  bool persistent() const { return db_ != nullptr; }
  Health health() const { return health_; }
  // What the player should know about the save, in plain words; empty when all is well.
  const std::string& notice() const { return notice_; }

  static const char* typeName(Type type);
  static bool validUtf8(std::string_view text);

  // The store the game uses (set up by the app, replaced by tests).
  static PreferenceStore& current();
  static void setCurrent(std::unique_ptr<PreferenceStore> store);

 private:
  enum class Outcome { Loaded, Damaged, Busy, CannotOpen };
  // Ways to open the file, from the one that can write down to reading what is there.
  enum class Access { ReadWrite, ReadOnly, ReadAlone, Immutable };
  PreferenceStore() = default;
  Outcome connect(const std::filesystem::path& file, Access access);
  Outcome loadAll();
  bool moveAside();
  void closeDb();
  bool write(const std::string& key, std::optional<Value> value);
  bool flush();
  void noteWriteFailure(int rc);

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  sqlite3* db_ = nullptr;
  bool onFile_ = false;  // meant to keep its values in a file
  bool readOnly_ = false;
  Health health_ = Health::Good;
  std::string notice_;
  std::map<std::string, Value> values_;
  // Writes that did not land yet, in key order; an empty value is a deletion.
  std::map<std::string, std::optional<Value>> pending_;
  int batchDepth_ = 0;
};

// Shorthand for the game's store.
inline PreferenceStore& prefs() { return PreferenceStore::current(); }

// The save directory, SDL's preference folder for the game: $XDG_DATA_HOME/ridgeline, else
// ~/.local/share/ridgeline (created if missing). When SDL can give none (no home, or the
// folder cannot be made) the save goes to ridgeline-save in the working folder.
std::filesystem::path defaultSaveDir();

}  // namespace rl
