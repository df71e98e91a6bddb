#pragma once
// A steel plate of the shooting range hung from a bar: a hit rings it and swings it back
// on its hinge, and it settles like a pendulum.
#include "combat/ShotTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class AudioClip;
class AudioSource;
class Transform;

class SteelPlate : public Component, public ShotTarget {
 public:
  Ref<Transform> hinge;  // turns about its x axis; the plate hangs below it
  Ref<AudioSource> voice;
  std::shared_ptr<AudioClip> ringClip;
  float hangLength = 0.45f;  // metres from the hinge to the plate's middle
  float damping = 1.2f;

  int hits = 0;
  float angle = 0.0f;            // degrees, back from hanging straight
  float angularVelocity = 0.0f;  // degrees a second

  void onShot(float damage, const Vec3& point, const Vec3& direction) override;
  void Update() override;

  // The ring of struck steel, made once.
  static std::shared_ptr<AudioClip> makeRing();
};

}  // namespace rl
