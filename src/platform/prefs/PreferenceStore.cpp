#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace rl {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<PreferenceStore> g_current;

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  log::error("save store: {} ({})", err ? err : "error", sql);
  sqlite3_free(err);
  return false;
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL) WITHOUT ROWID";

}  // namespace

const char* PreferenceStore::typeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    default: return "string";
  }
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& file) {
  auto store = inMemory();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (store->openFile(file) && store->loadAll()) return store;

  // Damaged or not a database: keep it for inspection under a new name, start afresh.
  store->closeDb();
  store->values_.clear();
  if (fs::exists(file, ec)) {
    fs::path aside = file;
    aside += ".damaged-" + timestamp();
    fs::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
      fs::path side = file;
      side += suffix;
      if (fs::exists(side, ec)) {
        fs::path sideAside = aside;
        sideAside += suffix;
        fs::rename(side, sideAside, ec);
      }
    }
    if (ec) log::error("save file {} is damaged and could not be moved aside: {}", file.string(), ec.message());
    else {
      store->setAside_ = aside;
      log::warn("save file {} was damaged; moved it to {} and started a fresh one", file.string(),
                aside.string());
    }
  }
  if (store->openFile(file) && store->loadAll()) return store;
  store->closeDb();
  store->values_.clear();
  log::error("cannot keep a save file at {}; progress this run will not be saved", file.string());
  return store;
}

PreferenceStore::~PreferenceStore() { closeDb(); }

void PreferenceStore::closeDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::openFile(const fs::path& file) {
  file_ = file;
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    log::error("cannot open save file {}: {}", file.string(), db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with full sync: a write is on disk when the call returns.
  if (!exec(db_, "PRAGMA journal_mode=WAL") || !exec(db_, "PRAGMA synchronous=FULL") ||
      !exec(db_, kSchema))
    return false;
  const char* upsert =
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr) != SQLITE_OK) {
    log::error("save file {}: {}", file.string(), sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

bool PreferenceStore::loadAll() {
  if (!db_) return false;
  if (sqlite3_stmt* check; sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) {
      log::error("save file {} failed its integrity check", file_.string());
      return false;
    }
  } else {
    return false;
  }
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &read, nullptr) != SQLITE_OK) {
    log::error("save file {}: {}", file_.string(), sqlite3_errmsg(db_));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(read, 1));
    if (type == "int") values_[key] = sqlite3_column_int(read, 2);
    else if (type == "float") values_[key] = static_cast<float>(sqlite3_column_double(read, 2));
    else {
      const unsigned char* text = sqlite3_column_text(read, 2);
      values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(read);
  if (rc != SQLITE_DONE) {
    log::error("save file {}: {}", file_.string(), sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

void PreferenceStore::write(const std::string& key, const Value& value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.index() != value.index())
    log::warn("save key \"{}\" changes type from {} to {}", key,
              typeName(static_cast<Type>(it->second.index())), typeName(static_cast<Type>(value.index())));
  values_[key] = value;
  if (!db_) return;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(upsert_, 2, typeName(static_cast<Type>(value.index())), -1, SQLITE_STATIC);
  if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *i);
  else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, *f);
  else {
    const auto& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    log::error("could not save \"{}\": {} (kept for this run)", key, sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
}

bool PreferenceStore::has(const std::string& key) const { return values_.count(key) != 0; }

std::optional<PreferenceStore::Type> PreferenceStore::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return static_cast<Type>(it->second.index());
}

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

void PreferenceStore::setInt(const std::string& key, int value) { write(key, value); }
void PreferenceStore::setFloat(const std::string& key, float value) { write(key, value); }
void PreferenceStore::setString(const std::string& key, const std::string& value) { write(key, value); }

void PreferenceStore::deleteKey(const std::string& key) {
  if (values_.erase(key) == 0 || !db_) return;
  sqlite3_reset(erase_);
  sqlite3_bind_text(erase_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(erase_) != SQLITE_DONE) log::error("could not delete \"{}\": {}", key, sqlite3_errmsg(db_));
  sqlite3_reset(erase_);
}

PreferenceStore& PreferenceStore::current() {
  if (!g_current) g_current = inMemory();
  return *g_current;
}

void PreferenceStore::setCurrent(std::unique_ptr<PreferenceStore> store) { g_current = std::move(store); }

fs::path defaultSaveDir() {
  // An empty XDG_DATA_HOME counts as unset (the XDG rules); SDL would take it for a path and
  // read before its start, and an empty HOME the same.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (std::getenv("XDG_DATA_HOME") || (home && *home)) {
    // No organisation folder: the game's saves have always sat directly under the data home.
    if (char* pref = SDL_GetPrefPath("", "ridgeline")) {
      fs::path dir(pref);
      SDL_free(pref);
      // SDL ends the folder with a separator.
      return dir.has_filename() ? dir : dir.parent_path();
    }
    log::warn("no save folder from SDL ({})", SDL_GetError());
  }
  fs::path fallback = fs::current_path() / "ridgeline-save";
  log::warn("saving in {}", fallback.string());
  return fallback;
}

}  // namespace rl
