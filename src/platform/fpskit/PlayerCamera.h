#pragma once
// The player's view: first person at the eyes, or third person behind and above the
// player (death replay, cut-aways). The camera node glides between the two; `rotating`
// is set while it does, and weapons refuse to fire meanwhile.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class PlayerCamera : public Component {
 public:
  bool thirdPerson = false;
  bool rotating = false;

  Ref<GameObject> cameraObject;              // the node that carries the camera
  Vec3 firstPersonPosition{0.0f};            // its local position in first person
  Vec3 thirdPersonOffset{0.35f, 0.45f, -2.6f};  // added in third person, local space
  float transitionTime = 0.25f;              // seconds of real time for the glide

  // Jumps to the current view without a glide.
  void snap();

  void Start() override;
  void LateUpdate() override;

 private:
  float blend_ = 0.0f;  // 0 first person, 1 third person
};

}  // namespace rl
