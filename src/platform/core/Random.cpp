/*
 * Draws random numbers from one Mersenne Twister shared by the process, so seeding affects all
 * later draws, whoever makes them.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <utility>

namespace rl {

std::mt19937_64& Random::engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}

void Random::seed(uint64_t seed) { engine().seed(seed); }

void Random::seedFromDevice() {
  std::random_device device;
  // Two device draws are combined, one shifted into the high 32 bits, to fill the 64-bit seed.
  engine().seed((static_cast<uint64_t>(device()) << 32) ^ device());
}

int Random::range(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(engine());
}

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  // Equal bounds return without using up a draw.
  if (a == b) return a;
  // uniform_real_distribution is half-open; nextafter makes b itself reachable.
  return std::uniform_real_distribution<float>(a, std::nextafter(b, b + 1.0f))(engine());
}

float Random::value() { return range(0.0f, 1.0f); }

std::optional<std::size_t> Random::index(std::size_t count) {
  if (count == 0) return std::nullopt;
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine());
}

}  // namespace rl
