#pragma once
// Keeps a fresh soldier's physics parts still: at creation every body below it turns
// kinematic with no interpolation, to follow the animated pose until he dies. Parts
// hidden at creation (a helmet that only comes loose at death) are left alone.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class Rigidbody;

class RagdollController : public Component {
 public:
  std::vector<Ref<Rigidbody>> rigidbodies;

  void Awake() override;
};

}  // namespace rl
