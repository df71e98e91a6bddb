/*
 * Keeps a set number of instances of each prefab ready and reuses them instead of creating and
 * destroying objects. warm() fills an entry's slots, spawn() hands an object out and recycle()
 * takes it back under a switched-off holder. The PooledObject on each instance carries its pool,
 * its entry, whether it is out and when it was last handed out, and these marks decide what may be
 * reused.
 */
#include "platform/fpskit/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PooledObject.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <string>

namespace rl {

namespace {

void stopBody(GameObject& object) {
  if (auto* body = object.getComponent<Rigidbody>()) {
    body->setVelocity(Vec3(0.0f));
    body->setAngularVelocity(Vec3(0.0f));
  }
}

}  // namespace

int ObjectPool::addEntry(Prefab prefab, int count) {
  // At least one slot per entry is a rule spawn() depends on: when nothing is resting it takes the
  // oldest object without checking that there is one.
  if (count < 1 || count > kMaxCount) {
    int clamped = std::clamp(count, 1, kMaxCount);
    log::warn("ObjectPool '{}': entry '{}' asked for {} objects; keeping {}", name(), prefab.name,
              count, clamped);
    count = clamped;
  }
  if (!prefab)
    log::warn("ObjectPool '{}': entry {} has no prefab; it spawns nothing", name(),
              entries_.size());
  Entry entry;
  entry.prefab = std::move(prefab);
  entry.count = count;
  entries_.push_back(std::move(entry));
  int index = static_cast<int>(entries_.size()) - 1;
  // Entries added before Awake wait for it to build them; later ones are built right away.
  if (awake_) warm(index);
  return index;
}

int ObjectPool::addEntry(std::string_view prefabName, int count) {
  const Prefab* prefab = runtime().findPrefab(prefabName);
  if (!prefab) {
    log::warn("ObjectPool '{}': no prefab named '{}'", name(), prefabName);
    // An unknown name still takes up an index, so the entries added after it keep the numbers
    // their callers expect.
    return addEntry(Prefab{std::string(prefabName), {}}, count);
  }
  return addEntry(*prefab, count);
}

void ObjectPool::Awake() {
  awake_ = true;
  for (int i = 0; i < entryCount(); ++i) warm(i);
}

GameObject& ObjectPool::holder() {
  // Made on first use, and made again if the old holder has been destroyed.
  if (GameObject* h = holder_.get()) return *h;
  GameObject& h = runtime().createObject(name() + " (resting)", &transform());
  // Switched off, so what rests under it is switched off too.
  h.setActive(false);
  holder_ = &h;
  return h;
}

bool ObjectPool::validIndex(int index) const {
  return index >= 0 && index < entryCount();
}

void ObjectPool::warm(int index) {
  Entry& e = entries_[index];
  // Filled slots are left alone, so both Awake and spawn() can call this, and a spawn before Awake
  // still finds its objects.
  if (!e.prefab || !e.slots.empty()) return;
  e.slots.resize(e.count);
  for (Slot& slot : e.slots) buildSlot(index, slot);
}

bool ObjectPool::buildSlot(int index, Slot& slot) {
  Entry& e = entries_[index];
  if (!e.prefab) return false;
  GameObject& object = runtime().instantiate(e.prefab, &holder().transform());
  PooledObject* pooled = object.getComponent<PooledObject>();
  if (!pooled) pooled = &object.addComponent<PooledObject>();
  pooled->pool = this;
  pooled->entry = index;
  pooled->out = false;
  slot.object = &object;
  // Remembered so that spawn() can undo any scaling done while the object was out.
  slot.scale = object.transform().localScale();
  // Counts rebuilds as well: three slots with one lost object replaced make 4 built, while size()
  // still says 3.
  ++e.built;
  return true;
}

GameObject* ObjectPool::spawn(int index, const Vec3& position, const Quat& rotation) {
  if (!validIndex(index)) {
    log::warn("ObjectPool '{}': no entry {} ({} entries); nothing spawned", name(), index,
              entryCount());
    return nullptr;
  }
  Entry& e = entries_[index];
  if (!e.prefab) return nullptr;
  warm(index);

  Slot* chosen = nullptr;
  Slot* oldest = nullptr;
  uint64_t oldestSerial = UINT64_MAX;
  // The first lost or resting slot is taken at once. Only when all are out does the serial decide:
  // among 7, 5 and 9 the object with 5 has been out longest and is reused.
  for (Slot& slot : e.slots) {
    GameObject* o = slot.object.get();
    if (!o || o->destroyPending()) {
      // Destroyed along with something it was parented to: build it again.
      log::debug("ObjectPool '{}': rebuilding a lost '{}'", name(), e.prefab.name);
      if (o) slot.object.reset();
      buildSlot(index, slot);
      chosen = &slot;
      break;
    }
    auto* pooled = o->getComponent<PooledObject>();
    if (!pooled->out) {
      chosen = &slot;
      break;
    }
    if (pooled->spawnSerial < oldestSerial) {
      oldestSerial = pooled->spawnSerial;
      oldest = &slot;
    }
  }
  if (!chosen) {
    chosen = oldest;
    // The object is taken from whoever still uses it, so a reference kept from an earlier spawn
    // may now point at a newer one's object.
    putAway(*chosen->object);
  }

  GameObject& object = *chosen->object;
  auto* pooled = object.getComponent<PooledObject>();
  // Placed while switched off, so it wakes where it belongs (bodies start there).
  object.setActive(false);
  // A resting object's own switch is on, so without the setActive(false) above it would wake on
  // leaving the holder, before it is placed.
  object.transform().setParent(nullptr, false);
  object.transform().setLocalScale(chosen->scale);
  object.transform().setPositionAndRotation(position, rotation);
  pooled->out = true;
  pooled->spawnSerial = ++serial_;
  object.setActive(true);
  // Also wipes any speed the body was given while waking, so a launch velocity has to be set after
  // spawn() returns.
  stopBody(object);
  return &object;
}

void ObjectPool::putAway(GameObject& object) {
  auto* pooled = object.getComponent<PooledObject>();
  stopBody(object);
  object.transform().setParent(&holder().transform(), false);
  object.setActive(true);  // resting objects are switched off by the holder, not themselves
  if (pooled) pooled->out = false;
}

void ObjectPool::recycle(GameObject& object) {
  auto* pooled = object.getComponent<PooledObject>();
  if (!pooled || pooled->pool.get() != this) {
    log::warn("ObjectPool '{}': '{}' is not one of its objects; left as it is", name(),
              object.name());
    return;
  }
  // Recycling an object that already rests does nothing and logs nothing.
  if (!pooled->out) return;
  putAway(object);
}

int ObjectPool::size(int index) const {
  if (!validIndex(index)) return 0;
  int n = 0;
  for (const Slot& s : entries_[index].slots) n += s.object ? 1 : 0;
  return n;
}

int ObjectPool::inUse(int index) const {
  if (!validIndex(index)) return 0;
  int n = 0;
  // Slots whose object has been destroyed are passed over, so a lost object doesn't count as in
  // use.
  for (const Slot& s : entries_[index].slots)
    if (GameObject* o = s.object.get())
      if (auto* pooled = o->getComponent<PooledObject>(); pooled && pooled->out) ++n;
  return n;
}

int ObjectPool::built(int index) const {
  return validIndex(index) ? entries_[index].built : 0;
}

}  // namespace rl
