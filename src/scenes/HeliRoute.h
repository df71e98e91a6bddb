#pragma once
// The helicopters' route for the post the player holds: the route start (tagged
// "heli_follow_point_s") far out beyond the helicopter points of the chosen gunner set,
// the rally point (tagged "heli_follow_point_e") between them and the post, both at a
// cruising height clear of the ground under the route. It follows the player, so a
// helicopter that appears takes the route of the post he stands at then.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>

namespace rl {

class GameObject;
class Transform;
class game_starter;

class HeliRoute : public Component {
 public:
  static constexpr float kStartDistance = 320.0f;  // route start, out from the post
  static constexpr float kStartOffset = 90.0f;     // ...and off to the side, so it is seen coming in
  static constexpr float kRallyDistance = 120.0f;
  static constexpr float kClearance = 30.0f;       // above the highest ground under the route

  Ref<Transform> player;
  Ref<game_starter> starter;  // whose chosen gunner set holds the helicopter points
  Ref<Transform> start;
  Ref<Transform> rally;
  std::function<float(float x, float z)> groundHeight;

  // Puts both markers for where the player stands now.
  void place();

  void LateUpdate() override;
};

// The two markers under a route object of their own, tagged as the helicopters look for them.
HeliRoute& buildHeliRoute(GameObject& object, Transform& player, game_starter* starter,
                          std::function<float(float, float)> groundHeight);

}  // namespace rl
