/*
 * Copies the marker's rotation once; with no marker found the object keeps its own.
 */
#include "enemies/heli_to_look.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {

void heli_to_look::Start() {
  start_pos = runtime().findWithTag("lookingpos");
  if (start_pos) transform().setRotation(start_pos->transform().rotation());
}

}  // namespace rl
