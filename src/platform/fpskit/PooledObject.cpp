/*
 * Sends an object back to the pool that made it, or just switches it off when it has no pool to go
 * to.
 */
#include "platform/fpskit/PooledObject.h"

#include "platform/core/GameObject.h"
#include "platform/fpskit/ObjectPool.h"

namespace rl {

void PooledObject::recycle() {
  if (ObjectPool* owner = pool.get()) {
    owner->recycle(gameObject());
    return;
  }
  out = false;
  gameObject().setActive(false);
}

void recycleObject(GameObject& object) {
  if (auto* pooled = object.getComponent<PooledObject>()) {
    pooled->recycle();
    return;
  }
  object.setActive(false);
}

}  // namespace rl
