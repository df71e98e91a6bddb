#pragma once
// A prop that breaks when its hit points run out (a crate, a fence panel): its look and
// colliders switch off, a few pieces of its colour tumble out with a crash, and the pieces
// are cleared away after `pieceLifetime`. The pieces are made when it wakes, so a break
// builds nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/Messages.h"

#include <memory>
#include <vector>

namespace rl {

class AudioClip;
class GameObject;

class BreakableProp : public Component, public KitDamageTarget {
 public:
  float hitPoints = 15.0f;
  int pieceCount = 4;          // 1 to 12
  float pieceLifetime = 6.0f;  // seconds before the pieces go
  float pieceImpulse = 1.2f;   // how hard they burst apart, N·s per kg
  float breakVolume = 0.8f;
  std::shared_ptr<AudioClip> breakClip;  // the generated crash when empty

  void ApplyDamage(float damage);
  void onKitDamage(const KitDamage& hit) override;
  void breakApart();
  bool broken() const { return broken_; }
  const std::vector<Ref<GameObject>>& pieces() const { return pieces_; }

  void Awake() override;

  RL_MESSAGES(BreakableProp, {msg::fpskit::ApplyDamage, &BreakableProp::ApplyDamage})

 private:
  void buildPieces();
  std::vector<Ref<GameObject>> pieces_;
  bool broken_ = false;
};

}  // namespace rl
