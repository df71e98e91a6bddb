#pragma once
// The bullet camera as the mission builds it: the golden bullet prefab (a spinning brass
// round with a faint trail), the controller with its time-scale helper, the brain and the
// camera it drives, and the track and cart templates from data/bullet_camera.json (a file
// that breaks a rule is refused with every fault named, and the built-in set is used).
// It hands back what the mission wires: the controller and a launcher for each weapon.
#include "common/LoadResult.h"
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
inline constexpr const char* kBulletCameraFile = "bullet_camera.json";
// Every shot out to this range must find a bullet-side track: sniper targets stand up to
// about 350 m from the posts, and a camera-less golden shot would be a plain kill.
inline constexpr float kBulletCameraReach = 1000.0f;

struct BulletCartData {
  std::string name;
  float speed = 0.0f;  // metres a second along the track; 0 lets the shot set it
  bool followTarget = true;
  float fieldOfView = 45.0f;
  bool realTime = false;  // rides on real time, whatever the time scale
};

struct BulletTrackData {
  std::string name;
  std::string cart;
  std::vector<Vec3> waypoints;  // relative to the track
  Vec3 position{0.0f};  // where the template stands (a bullet track rides this far off the bullet)
  Vec3 eulerAngles{0.0f};
  // Bullet side: the shot distances it serves (both ends left out).
  float minDistance = 0.0f;
  float maxDistance = 0.0f;
  // Target side: the volume the camera sweeps, turned with the track, and the layers
  // that must not reach into it.
  Vec3 boxCenter{0.0f};
  Vec3 boxSize{0.0f};
  std::vector<int> excludedLayers;
};

struct BulletCameraData {
  float distanceToChangeCamera = 4.0f;
  float finishingCameraDuration = 2.5f;
  float slowTimeScale = 0.1f;
  std::vector<BulletCartData> carts;
  std::vector<BulletTrackData> bulletTracks;
  std::vector<BulletTrackData> targetTracks;
};

LoadResult<BulletCameraData> loadBulletCameraData(const std::filesystem::path& file);
// The rules the data must keep, as faults against `fileLabel` (the fallback keeps them too).
std::vector<std::string> checkBulletCameraData(const BulletCameraData& data,
                                               const std::string& fileLabel = kBulletCameraFile);
// The set the game ships with, built in: used when the file is refused.
BulletCameraData fallbackBulletCameraData();
// The data from `file`, or the built-in set with each fault logged as an error.
BulletCameraData loadBulletCameraDataOrFallback(const std::filesystem::path& file);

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
