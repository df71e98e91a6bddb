/*
 * Keeps the enabled virtual cameras in a list and picks the live one by scanning it. Cameras join
 * and leave as they are enabled and disabled, and both queries prune stale entries before they
 * answer.
 */
#include "platform/camrig/CameraRegistry.h"

#include "platform/camrig/VirtualCamera.h"

#include <algorithm>

namespace rl {

uint64_t CameraRegistry::add(VirtualCamera& camera) {
  // Removing first keeps a camera that is added again from being listed twice.
  remove(camera);
  cameras_.push_back(Ref<VirtualCamera>(camera));
  return nextStamp_++;
}

void CameraRegistry::remove(VirtualCamera& camera) {
  std::erase_if(cameras_, [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; });
}

void CameraRegistry::prune() {
  std::erase_if(cameras_, [](const Ref<VirtualCamera>& r) { return !r || !r->isActiveAndEnabled(); });
}

VirtualCamera* CameraRegistry::live() {
  prune();
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& r : cameras_) {
    VirtualCamera* c = r.get();
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
      best = c;
  }
  return best;
}

std::size_t CameraRegistry::count() {
  prune();
  return cameras_.size();
}

}  // namespace rl
