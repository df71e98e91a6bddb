#pragma once
// The timed bombardment of the battlefield: once started, every ten seconds a shell comes
// down over one of its points, drawn at random. Each start runs one more cycle of its own.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

#include <random>
#include <string>
#include <vector>

namespace rl {

class Transform;

class explose_after_Some_time : public Component {
 public:
  static constexpr float kCycleSeconds = 10.0f;
  static constexpr float kDropHeight = 40.0f;

  std::string exp;                 // the explosion's prefab, put 40 units over the point
  std::vector<Ref<Transform>> spawn;  // the points it may fall on
  Ref<Transform> env_point;        // the point chosen last

  void start_explode();
  // How many cycles are running and how many shells they have sent.
  int cycles() const { return cycles_; }
  int shellsSent() const { return shells_; }

 private:
  Sequence cycle();
  void dropOne();

  // Its own draws, so the fight's random course is the same with or without the shelling
  // (a seeded replay of the battle stays the battle it was).
  std::mt19937 rng_;
  int cycles_ = 0;
  int shells_ = 0;
  bool warned_ = false;
};

}  // namespace rl
