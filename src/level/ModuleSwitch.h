#pragma once
// What follows when a module of a mission ends: the next module (or the win) and the
// voice clip that announces it, from the modules already started and the level's weights.
#include "common/WeaponTypes.h"

#include <optional>

namespace rl {

enum class SwitchClip { None, BeforeSniper, BeforeGunner };

struct ModuleSwitch {
  std::optional<WeaponTypes> next;  // nothing: the mission is won
  SwitchClip clip = SwitchClip::None;
  bool operator==(const ModuleSwitch&) const = default;
};

struct ModulesStarted {
  bool assault = false;
  bool sniper = false;
  bool gunner = false;
};

struct ModuleWeights {
  float assault = 0;
  float sniper = 0;
  float gunner = 0;
};

ModuleSwitch nextModuleAfter(WeaponTypes ended, const ModulesStarted& started,
                             const ModuleWeights& weights);

}  // namespace rl
