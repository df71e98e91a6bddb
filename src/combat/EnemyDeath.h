#pragma once
// What shows when a soldier falls: a death sound, blood and his helmet popping off. It
// sits on the object his death shows (CharacterDamage's DeathParticle) and runs when that
// object is switched on.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class GameObject;

class EnemyDeath : public Component {
 public:
  std::vector<std::shared_ptr<AudioClip>> deathSounds;
  Ref<GameObject> blood;
  Ref<GameObject> head_cap;           // the loose helmet, with a physics body
  Ref<GameObject> head_cap_mesh_off;  // the helmet he wears
  Ref<AudioSource> AS;

  void OnEnable() override;
};

}  // namespace rl
