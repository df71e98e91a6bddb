#pragma once
// Places the player's view at a post: turns the camera and weapon objects to the post's
// rotation and gives the look control its starting yaw and pitch, which depend on the
// mode ("Sniper" or "Gunner") and on the index of the spawn set chosen for the level.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;
class LookControl;
class Transform;

class PlayerCameraMover : public Component {
 public:
  std::string mode = "Sniper";
  int sniperSetIndex = 0;
  int gunnerSetIndex = 0;

  Ref<GameObject> cameraObject;
  Ref<GameObject> weaponObject;
  Ref<LookControl> look;

  // The starting yaw of the view for a set index in a mode (degrees).
  static float startingYaw(const std::string& mode, int setIndex);
  // The starting yaw for the current mode and its set index.
  float startingYaw() const;

  // Turns the camera and weapon objects to the point's rotation and sets the look
  // control's starting pitch 0 and its starting yaw for the current mode and set.
  void moveToPoint(const Transform& point);
  // Just the look angles (no point to turn to).
  void applyStartingAngles();
};

}  // namespace rl
