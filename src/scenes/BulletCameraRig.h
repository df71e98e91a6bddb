#pragma once
// The bullet camera as the mission builds it: the golden bullet prefab (a spinning brass
// round with a faint trail), the controller with its time-scale helper, the brain and the
// camera it drives, and the track and cart templates from data/bullet_camera.json (a file
// that breaks a rule is refused with every fault named, and the built-in set is used).
// It hands back what the mission wires: the controller and a launcher for each weapon.
#include "scenes/BulletCameraData.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rl {

class BulletTimeController;
class Camera;
class CameraBrain;
class Collider;
class GameObject;
class Runtime;
class WeaponBehavior;

inline constexpr const char* kGoldenBulletPrefab = "golden_bullet";
// The golden bullet: Bullet, its impact sound channel, a trigger on a kinematic body,
// the brass round that spins and its trail.
void registerGoldenBulletPrefab(Runtime& runtime);

// What the bullet camera hides while it runs and shows again at its end.
struct BulletCameraHud {
  Ref<GameObject> canvas;
  Ref<GameObject> touchControls;
};

struct BulletCamera {
  BulletTimeController* controller = nullptr;
  CameraBrain* brain = nullptr;
  Camera* camera = nullptr;  // the view the brain drives, over the player's own

  // Gives the weapon the bullet prefab, a start point (its muzzle) when it has none, and
  // the launcher.
  void arm(WeaponBehavior& weapon) const;
  // Launches the golden bullet from `weapon` at the struck collider's hit point.
  std::function<void(Collider&, const Vec3&)> launcherFor(WeaponBehavior& weapon) const;
};

BulletCamera buildBulletCamera(Runtime& runtime, const BulletCameraData& data,
                               const BulletCameraHud& hud = {});
// With the data read from `dataDir`/bullet_camera.json (or the built-in set).
BulletCamera buildBulletCamera(Runtime& runtime, const std::filesystem::path& dataDir,
                               const BulletCameraHud& hud = {});

// The launch itself: one bullet at a time, from the weapon's start point, turned to the
// struck node, then the camera sequence. Without a bullet prefab the round kills outright,
// so the frozen soldier can't hold the mission up.
void launchGoldenBullet(WeaponBehavior& weapon, BulletTimeController* controller, Collider& struck,
                        const Vec3& hitPoint);

}  // namespace rl
