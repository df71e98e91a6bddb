#pragma once
// The light and colours of each place, from the "Looks" of environments.json: the mission
// map's own, each environment variant's (by its root's label) and the menu's valley. A
// look that breaks a rule is reported with the file, the look and the field named, and
// each bad field keeps the plain look's value, so the game still shows a sensible sky.
#include "common/LoadResult.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rl {

// The values here are the plain look, the fallback for anything the data gets wrong.
struct EnvironmentLookSettings {
  Vec3 skyZenith{0.22f, 0.42f, 0.74f};
  Vec3 skyHorizon{0.76f, 0.80f, 0.84f};
  Vec3 skyGround{0.46f, 0.45f, 0.40f};
  Vec3 ambientColor{0.38f, 0.41f, 0.48f};
  Vec3 fogColor{0.76f, 0.80f, 0.84f};
  float fogStart = 120.0f;
  float fogEnd = 650.0f;
  Vec3 sunEuler{40.0f, 30.0f, 0.0f};  // pitch down, yaw: the way the sunlight travels
  Vec3 sunColor{1.0f, 0.94f, 0.82f};
  float sunIntensity = 1.05f;
  // The terrain's material colour, which multiplies the grass/dry/rock vertex colours.
  Vec4 groundTint{1.0f};
  // Tints of the map's building walls and roofs.
  Vec4 wallTint{1.0f};
  Vec4 roofTint{1.0f};
  // How much snow lies on the open ground and the roofs (0: none, 1: all of the flat
  // ground white; steep rock stays bare). Optional in the file.
  float snow = 0.0f;
};

// The map's own light, and the look of a variant the file gives none.
inline constexpr const char* kMissionMapLook = "Mission map";
// The main menu's valley.
inline constexpr const char* kShowcaseLook = "Showcase";

struct EnvironmentLooks {
  std::map<std::string, EnvironmentLookSettings> byName;

  // The look called `name`; the mission map's for a name without one (the plain look
  // when that is missing too).
  const EnvironmentLookSettings& find(const std::string& name) const;
};

// The looks of `file` (environments.json). The value is always there: the faults name what
// was wrong, and every field they name holds the plain look's value.
LoadResult<EnvironmentLooks> loadEnvironmentLooks(const std::filesystem::path& file);

// The same, with each fault logged as an error: what the scenes use.
EnvironmentLooks loadEnvironmentLooksOrFallback(const std::filesystem::path& file);

// For the data validator: the faults of `dataDir`/environments.json's looks.
std::vector<std::string> environmentLookFaults(const std::filesystem::path& dataDir);

}  // namespace rl
