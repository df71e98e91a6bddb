#pragma once
// The virtual cameras that are enabled right now, so the brain finds the live one
// without searching the scene.
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace rl {

class Runtime;
class VirtualCamera;

class CameraRegistry : public EngineSystem {
 public:
  explicit CameraRegistry(Runtime&) {}

  // Returns the stamp that orders this enabling after every earlier one.
  uint64_t add(VirtualCamera& camera);
  void remove(VirtualCamera& camera);
  // The highest priority; among equals the latest enabled. Null when none is enabled.
  VirtualCamera* live();
  std::size_t count();

 private:
  void prune();
  std::vector<Ref<VirtualCamera>> cameras_;
  uint64_t nextStamp_ = 1;
};

}  // namespace rl
