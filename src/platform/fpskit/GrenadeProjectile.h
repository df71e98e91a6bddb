#pragma once
// A thrown grenade on a bouncing rigid body: it counts its fuse down in game time from the
// moment it is thrown, then explodes with the kit's blast and goes back to its pool.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/KitBlast.h"

#include <memory>

namespace rl {

class AudioClip;
class GameObject;
struct Collision;

class GrenadeProjectile : public Component {
 public:
  float fuse = 2.0f;  // seconds, when no set-up gives one
  BlastSettings blast{7.0f, 250.0f, 14.0f, 1.0f};
  float bounceVolume = 0.5f;
  float bounceSpeed = 1.5f;               // slower contacts are silent
  std::shared_ptr<AudioClip> bounceClip;  // the generated clack when empty
  Ref<GameObject> thrower;

  // Set up after the throw: the fuse left (the weapon's fuse time less the hold), and who
  // threw it. A fuse that is not a number, or negative, is logged and read as `fuse`.
  void initialise(float fuseSeconds, GameObject* thrownBy = nullptr);
  float timeLeft() const { return timeLeft_; }
  bool exploded() const { return exploded_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void explode();
  float timeLeft_ = 0.0f;
  bool exploded_ = false;
};

}  // namespace rl
