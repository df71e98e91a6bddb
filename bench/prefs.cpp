// A durable preference write (WAL, full sync) and an in-memory read.
#include "platform/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The process id keeps runs at the same time from sharing a database. Callers delete the whole
// directory, which also takes any files SQLite keeps beside it.
std::filesystem::path scratch() {
  auto dir = std::filesystem::temp_directory_path() / ("ridgeline-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / "prefs.sqlite";
}

void BM_PrefsWrite(benchmark::State& state) {
  auto file = scratch();
  auto store = rl::PreferenceStore::open(file);
  int i = 0;
  // The value grows each time, so no write repeats the stored one.
  for (auto _ : state) store->setInt("total_coins", ++i);
  // Lets go of the store before its directory is deleted.
  store.reset();
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_PrefsWrite);

void BM_PrefsRead(benchmark::State& state) {
  auto file = scratch();
  auto store = rl::PreferenceStore::open(file);
  // Filled before timing starts, so the lookup picks one key out of 200.
  for (int i = 0; i < 200; ++i) store->setInt("weapon_" + std::to_string(i) + "_damage", i);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("weapon_42_damage"));
  store.reset();
  std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_PrefsRead);

}  // namespace
