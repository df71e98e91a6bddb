#pragma once
// The engine's one random source. Integer draws cover the closed range given, float
// draws are uniform over [a, b], and a draw from an empty list yields nothing. The game
// never seeds it; tests, replays and benchmarks may.
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace rl {

class Random {
 public:
  static void seed(uint64_t seed);
  static void seedFromDevice();

  // Each integer of a…b (either order) with equal chance.
  static int range(int a, int b);
  // Uniform over [a, b].
  static float range(float a, float b);
  // Uniform over [0, 1].
  static float value();
  // A uniformly chosen index into a list of `count` items, or nothing when it is empty.
  static std::optional<std::size_t> index(std::size_t count);

  template <class T>
  static std::optional<T> pick(std::span<const T> items) {
    auto i = index(items.size());
    if (!i) return std::nullopt;
    return items[*i];
  }
  template <class T>
  static std::optional<T> pick(const std::vector<T>& items) {
    return pick(std::span<const T>(items));
  }

  static std::mt19937_64& engine();
};

}  // namespace rl
