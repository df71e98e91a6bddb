/*
 * Start collects the owners in a set first, so an object with several audio sources is put under
 * the settings once.
 */
#include "audio/SettingsGovernedTree.h"

#include "audio/AudioPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

#include <set>

namespace rl {

void SettingsGovernedTree::Start() {
  std::set<GameObject*> owners;
  for (AudioSource* s : gameObject().getComponentsInChildren<AudioSource>(true)) owners.insert(&s->gameObject());
  for (GameObject* o : owners) AudioPause::govern(*o, isMusic);
}

}  // namespace rl
