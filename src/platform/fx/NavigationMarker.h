#pragma once
// Marks its object (a soldier) for the on-screen navigation markers: while this component
// is enabled on an active object, a NavigationMarkerView with no explicit targets shows a
// marker for it. Switching it off (as a dead soldier does) takes the marker away.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class NavigationMarker : public Component {
 public:
  // Where the marker points, relative to the object (above a soldier's head).
  Vec3 offset{0.0f, 2.0f, 0.0f};

  Vec3 markedPoint() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Every marker switched on now, in the order they came on.
  static std::vector<NavigationMarker*> live();
  // Every marker that has woken (its object was active once), on or off, in the order they
  // woke: what a search of the scene would find on active objects, without the search.
  static std::vector<NavigationMarker*> awake();

 private:
  static std::vector<Ref<NavigationMarker>>& registry();
  static std::vector<Ref<NavigationMarker>>& wokenRegistry();
};

}  // namespace rl
