#pragma once
// A paper target of the shooting range: every hit leaves a hole where it struck and scores
// the ring it landed in (10 in the middle, 1 at the edge).
#include "combat/ShotTarget.h"
#include "platform/core/Component.h"

#include <memory>

namespace rl {

class Material;
class Mesh;

class PaperTarget : public Component, public ShotTarget {
 public:
  float radius = 0.5f;  // of the outer ring, metres
  int hits = 0;
  int lastScore = 0;
  int totalScore = 0;

  void onShot(float damage, const Vec3& point, const Vec3& direction) override;

 private:
  std::shared_ptr<Mesh> holeMesh_;
  std::shared_ptr<Material> holeMaterial_;
};

}  // namespace rl
