#pragma once
// A machine gun's barrel heat. Every round adds `heatPerShot` (a share of what the barrel
// takes), the barrel sheds `coolingPerSecond` all the time, and at the limit it
// overheats: the gun stops firing, hisses, and takes up fire again once it has cooled
// below `resumeBelow`, with a click of the feed cover. The weapon asks `mayFire` before
// each round and reports each round it fires.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rl {

class AudioClip;
class AudioSource;

class GunHeat : public Component {
 public:
  float heatPerShot = 0.0f;
  float coolingPerSecond = 0.25f;
  float resumeBelow = 0.35f;

  Ref<AudioSource> source;
  std::shared_ptr<AudioClip> overheatClip;  // the hiss at the limit
  std::shared_ptr<AudioClip> cooledClip;    // fire is back

  // 0 cold .. 1 at the limit.
  float heat() const { return heat_; }
  bool overheated() const { return overheated_; }
  bool mayFire() const { return !overheated_; }
  void shotFired();

  void Update() override;

 private:
  float heat_ = 0.0f;
  bool overheated_ = false;
};

}  // namespace rl
