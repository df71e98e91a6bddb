#pragma once
// Builds the player's object tree: the root "Player" (body, motor, look yaw, inputs,
// capsule on the player's layer), the eye node "FpsPlayer", the main camera with the
// weapon node under it, and an upper-body hit zone on the second player layer.
#include "platform/core/Math.h"

#include <string>

namespace rl {

class Runtime;
class GameObject;
class PlayerBody;
class PlayerMotor;
class LookControl;
class InputState;
class PlayerCamera;
class PlayerCameraMover;
class Camera;

// The saved keys the player's settings are read from; the game names them.
struct PlayerSavedKeys {
  std::string armour;       // the starting armour
  std::string walkSpeed;    // the walking-speed setting, 0..1
  std::string sensitivity;  // the aiming sensitivity
  std::string invertLook;   // 1: the vertical look is turned over
  std::string scopeSensitivity;  // the share of the sensitivity kept while scoped
};

struct PlayerRig {
  static constexpr int kBodyLayer = 11;
  static constexpr int kLeanLayer = 20;
  static constexpr float kEyeHeight = 1.355f;

  GameObject* root = nullptr;
  GameObject* fpsPlayer = nullptr;
  GameObject* camera = nullptr;
  GameObject* weapon = nullptr;
  GameObject* leanZone = nullptr;
  PlayerBody* body = nullptr;
  PlayerMotor* motor = nullptr;
  LookControl* look = nullptr;
  InputState* input = nullptr;
  PlayerCamera* view = nullptr;
  PlayerCameraMover* mover = nullptr;
  Camera* mainCamera = nullptr;

  // The player standing with its feet at `feet`, facing `yaw` degrees.
  static PlayerRig build(Runtime& runtime, const Vec3& feet, float yaw = 0.0f,
                         const PlayerSavedKeys& keys = {});
};

}  // namespace rl
