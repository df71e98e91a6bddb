/*
 * Looks up body parts in the fixed part table and creates whichever are missing below a soldier's
 * root.
 */
#include "platform/anim/SoldierRig.h"

#include "platform/core/Runtime.h"

#include <string>

namespace rl::soldier_rig {

const Part* findPart(std::string_view partName) {
  for (const Part& p : kParts)
    if (p.name == partName) return &p;
  return nullptr;
}

std::string_view pathOf(std::string_view partName) {
  const Part* p = findPart(partName);
  return p ? p->path : std::string_view{};
}

int build(Runtime& runtime, Transform& root) {
  int created = 0;
  for (const Part& p : kParts) {
    if (root.find(p.path)) continue;
    // Works because kParts lists parents first: by the time LowerArm_L is reached, UpperArm_L
    // exists and can be found by its path.
    Transform* parent = p.parent.empty() ? &root : root.find(pathOf(p.parent));
    GameObject& part = runtime.createObject(std::string(p.name), parent);
    part.transform().setLocalPosition(p.restPosition);
    ++created;
  }
  return created;
}

}  // namespace rl::soldier_rig
