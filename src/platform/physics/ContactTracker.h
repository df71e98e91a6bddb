#pragma once
// Turns Bullet's contact manifolds into enter/stay/exit callbacks per collider pair,
// delivered to the components of both objects. Internal to the physics module.
#include "platform/physics/Collision.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace rl {

class Collider;
struct WorldImpl;

class ContactTracker {
 public:
  // After a step: reads the manifolds, compares with the last step and delivers.
  void update(WorldImpl& world);
  // The collider is leaving the world: its pairs end now and the other sides hear of it.
  void forget(Collider& collider);
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // normals toward a
    Vec3 impulse{0.0f};                // toward a
  };
  enum class Phase { Enter, Stay, Exit };
  using Key = std::pair<uint64_t, uint64_t>;
  struct Event {
    Phase phase;
    Key key;
    Pair pair;
  };

  void deliver(const Event& event);
  // Tells every live component of the receiver's object (and its body's object).
  static void notify(Collider& receiver, Collider& other, bool trigger, Phase phase, const Pair* pair,
                     bool towardA);

  std::map<Key, Pair> pairs_;
};

}  // namespace rl
