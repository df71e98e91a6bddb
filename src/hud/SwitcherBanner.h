#pragma once
// The wave system's switcher panel: when the next part of a mission begins, a banner
// names the new position (sniper post, machine gun, assault) for a few seconds of real
// time and then puts itself away. It is shown by turning its object on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class EnemyWaveSystem;
class Text;
enum class WeaponTypes : int;

class SwitcherBanner : public Component {
 public:
  Ref<Text> caption;
  Ref<EnemyWaveSystem> waves;  // says which part comes next
  float shownFor = 2.5f;       // seconds, real time

  // The words for a part of the mission.
  static std::string captionFor(WeaponTypes module);

  void OnEnable() override;
  void Update() override;

 private:
  double remaining_ = 0.0;
};

}  // namespace rl
