#pragma once
// A fast 64-bit hash over whole words, for naming what a cache keeps by its input and for
// finding damage in a cached file. It tells inputs apart; it is no defence against anyone.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rl {

class ContentHash {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      word(w);
    }
    uint64_t tail = 0;
    if (size > i) std::memcpy(&tail, p + i, size - i);
    word(tail ^ (static_cast<uint64_t>(size) << 56));
  }
  template <typename T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  uint64_t done() const {
    uint64_t h = h_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return h;
  }

  static uint64_t of(const void* data, std::size_t size) {
    ContentHash h;
    h.bytes(data, size);
    return h.done();
  }

 private:
  void word(uint64_t w) {
    h_ ^= w * 0x9E3779B97F4A7C15ull;
    h_ = ((h_ << 31) | (h_ >> 33)) * 0xBF58476D1CE4E5B9ull;
  }
  uint64_t h_ = 0x84222325CBF29CE4ull;
};

}  // namespace rl
