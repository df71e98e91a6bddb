// The save store's read path: any bytes as the save file. Opening must not crash or
// hang whatever the file holds, and what it loads must print as JSON.
#include "FuzzInput.h"
#include "platform/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rl;
  namespace fs = std::filesystem;
  fuzz::quietLog();
  // On tmpfs where there is one: the store syncs every write.
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    fs::path d = base / ("ridgeline-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d, ec);
    return d;
  }();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
  fs::path file = dir / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  auto store = PreferenceStore::open(file);
  nlohmann::json all = nlohmann::json::object();
  for (const auto& [key, value] : store->entries()) {
    if (auto* i = std::get_if<int>(&value)) all[key] = *i;
    else if (auto* f = std::get_if<float>(&value)) all[key] = *f;
    else all[key] = std::get<std::string>(value);
  }
  (void)all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // And a write over whatever table it found.
  store->setInt("levels_unlocked", 2);
  return 0;
}
