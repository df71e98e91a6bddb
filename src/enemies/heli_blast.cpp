/*
 * Start() books destory() by message, which places both prefabs at the wreck's position; a name
 * that finds no prefab is passed over.
 */
#include "enemies/heli_blast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

void heli_blast::Start() {
  invoke(msg::enemies::destory, kDelaySeconds);
}

void heli_blast::destory() {
  broken_ = true;
  Runtime& rt = runtime();
  for (const std::string& name : {destroyedObj, Exp})
    if (const Prefab* prefab = rt.findPrefab(name))
      rt.instantiate(*prefab, transform().position(), transform().localRotation());
}

}  // namespace rl
