#pragma once
// Dresses an environment variant the first time its root is switched on. A mission plays
// in one variant, which the level starter draws when it wakes, so only that one pays for
// its scenery, its colliders and its sound; the others keep their look and stay bare.
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace rl {

class MissionTerrain;
class Transform;
struct EnvironmentLooks;

class EnvironmentDresser : public Component {
 public:
  void OnEnable() override;
  bool dressed() const { return dressed_; }

  std::string label;
  std::shared_ptr<const MissionTerrain> terrain;
  std::shared_ptr<const EnvironmentLooks> looks;

 private:
  bool dressed_ = false;
};

// Puts the variant's look on `environmentRoot` now and an EnvironmentDresser that builds
// its scenery when the root first shows (at once if the root is on already).
void dressEnvironmentWhenShown(const std::string& label, Transform& environmentRoot,
                               std::shared_ptr<const MissionTerrain> terrain,
                               std::shared_ptr<const EnvironmentLooks> looks);

}  // namespace rl
