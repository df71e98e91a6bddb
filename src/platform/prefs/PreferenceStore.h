#pragma once
// The key-value store that holds everything the game remembers between runs: one flat
// namespace of case-sensitive keys, each an int, a float or a string. Reads come from
// memory; every write is on disk (SQLite, WAL) when the call returns. A save file that
// can't be opened or is damaged is moved aside and a fresh one started.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rl {

class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  enum class Type { Int, Float, String };

  // A store on a file; never fails: a damaged or unreadable file is moved aside
  // (name.damaged-YYYYMMDD-HHMMSS) and, if no file can be written at all, the store
  // keeps its values in memory for this run and says so in the log.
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
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  void deleteKey(const std::string& key);

  std::optional<Type> typeOf(const std::string& key) const;
  const std::map<std::string, Value>& entries() const { return values_; }
  // Where the values are kept; empty for a memory store.
  const std::filesystem::path& file() const { return file_; }
  // The file a damaged store was moved to when this one was opened, if any.
  const std::filesystem::path& setAside() const { return setAside_; }
  bool persistent() const { return db_ != nullptr; }

  static const char* typeName(Type type);

  // The store the game uses (set up by the app, replaced by tests).
  static PreferenceStore& current();
  static void setCurrent(std::unique_ptr<PreferenceStore> store);

 private:
  PreferenceStore() = default;
  bool openFile(const std::filesystem::path& file);
  bool loadAll();
  void closeDb();
  void write(const std::string& key, const Value& value);

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, Value> values_;
};

// Shorthand for the game's store.
inline PreferenceStore& prefs() { return PreferenceStore::current(); }

// The save directory, SDL's preference folder for the game: $XDG_DATA_HOME/ridgeline, else
// ~/.local/share/ridgeline (created if missing). When SDL can give none (no home, or the
// folder cannot be made) the save goes to ridgeline-save in the working folder.
std::filesystem::path defaultSaveDir();

}  // namespace rl
