#include "enemies/explose_after_Some_time.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

#include <cstdint>
#include <optional>

namespace rl {

void explose_after_Some_time::start_explode() {
  if (!gameObject().activeInHierarchy()) {
    log::warn("bombardment: '{}' is not in play, so no shells fall", gameObject().name());
    return;
  }
  // Seeded from a copy of the game's random source: it follows a given seed but takes
  // nothing from it.
  if (cycles_ == 0) {
    std::mt19937_64 peek = Random::engine();
    rng_.seed(static_cast<std::uint32_t>(peek() >> 17));
  }
  ++cycles_;
  startSequence("Bombardment", cycle());
}

Sequence explose_after_Some_time::cycle() {
  for (;;) {
    co_await Seconds(kCycleSeconds);
    dropOne();
  }
}

void explose_after_Some_time::dropOne() {
  // Points that have gone (a level torn down round us) are passed over, never fallen on.
  std::vector<Transform*> live;
  for (const auto& p : spawn)
    if (p) live.push_back(p.get());
  std::optional<std::size_t> k;
  if (!live.empty()) k = std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(rng_);
  const Prefab* shell = exp.empty() ? nullptr : runtime().findPrefab(exp);
  if (!k || !shell) {
    if (!warned_)
      log::warn("bombardment: {}", !k ? "no point to fall on" : "no explosion prefab \"" + exp + "\"");
    warned_ = true;
    return;
  }
  env_point = Ref<Transform>(live[*k]);
  const Vec3 at = live[*k]->position() + Vec3(0.0f, kDropHeight, 0.0f);
  runtime().instantiate(*shell, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  ++shells_;
}

}  // namespace rl
