#include "level/ModuleSwitch.h"

namespace rl {
namespace {

bool startedOf(WeaponTypes m, const ModulesStarted& s) {
  return m == WeaponTypes::Assault ? s.assault : m == WeaponTypes::Sniper ? s.sniper : s.gunner;
}

float weightOf(WeaponTypes m, const ModuleWeights& w) {
  return m == WeaponTypes::Assault ? w.assault : m == WeaponTypes::Sniper ? w.sniper : w.gunner;
}

// The assault module comes on without an announcement; the other two are announced.
ModuleSwitch goTo(WeaponTypes m) {
  SwitchClip clip = m == WeaponTypes::Sniper   ? SwitchClip::BeforeSniper
                    : m == WeaponTypes::Gunner ? SwitchClip::BeforeGunner
                                               : SwitchClip::None;
  return {m, clip};
}

}  // namespace

ModuleSwitch nextModuleAfter(WeaponTypes ended, const ModulesStarted& started,
                             const ModuleWeights& weights) {
  WeaponTypes others[2];
  int n = 0;
  for (WeaponTypes m : {WeaponTypes::Assault, WeaponTypes::Sniper, WeaponTypes::Gunner})
    if (m != ended) others[n++] = m;
  WeaponTypes a = others[0], b = others[1];
  bool aStarted = startedOf(a, started), bStarted = startedOf(b, started);
  float wa = weightOf(a, weights), wb = weightOf(b, weights);

  if (aStarted && bStarted) return {};
  if (aStarted) return wb > 0 ? goTo(b) : ModuleSwitch{};
  if (bStarted) return wa > 0 ? goTo(a) : ModuleSwitch{};
  // Neither started: the strictly heavier one, if it weighs anything; a tie ends the mission.
  if (wa > wb && wa != 0) return goTo(a);
  if (wa < wb && wb != 0) return goTo(b);
  return {};
}

}  // namespace rl
