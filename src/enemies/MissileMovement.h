#pragma once
// One air-strike missile: it homes on its soldier at 60 units/s and kills him on impact
// (he falls as a ragdoll). The first missile of a strike to come within 50 units of its
// target sets off the strike's one boom.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class AudioClip;
class GameObject;

class MissileMovement : public Component {
 public:
  static constexpr float kSpeed = 60.0f;
  static constexpr float kBoomDistance = 50.0f;
  static constexpr float kTrailFadeSeconds = 2.5f;

  // The current strike's boom has played (shared by all its missiles).
  static inline bool Once = false;

  Ref<GameObject> MyDestObj;
  std::shared_ptr<AudioClip> BoomSound;
  Ref<GameObject> trail;  // smoke left behind; it fades where the missile struck
  Ref<GameObject> body;   // the visible missile, turned along its flight

  void Update() override;

 private:
  void impact(GameObject& soldier);
};

}  // namespace rl
