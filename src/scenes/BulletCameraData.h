#pragma once
// The bullet camera's track and cart templates, from data/bullet_camera.json: a file that
// breaks a rule is refused with every fault named, and the built-in set is used.
#include "common/LoadResult.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <string>
#include <vector>

namespace rl {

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

}  // namespace rl
