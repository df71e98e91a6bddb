#pragma once
// A protective shell around its object that grows and fades in when switched on and
// shrinks and fades out when switched off. Switching again mid-way turns the transition
// round from where it is. Listeners hear when a transition has finished.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace rl {

class GameObject;
class Material;

class ShieldEffect : public Component {
 public:
  float radius = 1.2f;
  Vec4 color{0.35f, 0.75f, 1.0f, 0.35f};
  float transitionSeconds = 0.35f;
  bool useUnscaledTime = false;
  // The state the shield starts in (before any setShieldActive).
  bool startActive = false;
  // The shell to drive; one is built (a translucent sphere) when this is empty at Awake.
  Ref<GameObject> shell;

  // Called with the new state whenever a transition has finished.
  std::vector<std::function<void(bool active)>> onTransitionEnd;

  void setShieldActive(bool active);
  // Switches to the opposite of the state asked for last.
  void toggleShieldActive() { setShieldActive(!target_); }
  // The state asked for last (the one a running transition is heading to).
  bool isShieldActive() const { return target_; }
  bool inTransition() const { return transitioning_; }
  // 0 = gone, 1 = fully up.
  float visibility() const { return visibility_; }

  void Awake() override;
  void Update() override;

 private:
  void apply();
  void finish();

  bool target_ = false;
  bool transitioning_ = false;
  float visibility_ = 0.0f;
  std::shared_ptr<Material> material_;
};

}  // namespace rl
