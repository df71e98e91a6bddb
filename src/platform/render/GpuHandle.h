#pragma once
// An opaque GPU-side copy of a mesh or texture. The backend that uploads it fills it in
// and knows how to free it; the CPU object only keeps it alive and marks it stale.
#include <cstdint>
#include <memory>

namespace rl {

struct GpuHandle {
  virtual ~GpuHandle() = default;
  uint64_t version = 0;  // of the CPU data it was made from
};

}  // namespace rl
