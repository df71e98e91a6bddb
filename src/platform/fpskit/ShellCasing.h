#pragma once
// An ejected shell on a small rigid body. It clinks once when it first lands and goes back
// to its pool after `shellDuration` seconds of game time. In the first-person view it
// flies with the weapon for a moment (so a turn of the view doesn't leave it behind in
// mid-air) and then drops into the world; it never collides with the player.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class AudioClip;
class GameObject;
struct Collision;

class ShellCasing : public Component {
 public:
  float shellDuration = 5.0f;  // seconds before it returns to the pool
  float followTime = 0.15f;    // first-person: seconds it stays with the weapon
  float tinkleVolume = 0.45f;
  float landingSpeed = 0.3f;              // slower contacts than this make no sound
  std::shared_ptr<AudioClip> tinkleClip;  // the generated clink when empty

  // Set up right after the spawn: who fired it, from which weapon, in which view, and the
  // pool entry it came from. Restarts its lifetime.
  void initialise(GameObject* player, GameObject* weapon, bool thirdPerson, int poolIndex);

  Ref<GameObject> player;
  Ref<GameObject> weapon;
  bool thirdPerson = false;
  int poolIndex = -1;

  bool landed() const { return landed_; }
  float age() const { return age_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  float age_ = 0.0f;
  bool landed_ = false;
  bool detached_ = false;
};

}  // namespace rl
