/*
 * Turns the model by a fixed step for each drag event with horizontal movement, however far the
 * pointer went.
 */
#include "meta/SwipeCercular.h"

namespace rl {

void SwipeCercular::onDrag(const PointerEvent& event) {
  if (!Character) return;
  float y = Character->rotation().y;
  if (event.delta.x > 0.0f && y <= kRightmost)
    Character->rotate({0.0f, kStep, 0.0f}, Space::World);
  else if (event.delta.x < 0.0f && y >= kLeftmost)
    Character->rotate({0.0f, -kStep, 0.0f}, Space::World);
}

}  // namespace rl
