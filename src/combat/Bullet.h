#pragma once
// The golden bullet of the bullet camera. While one exists every weapon holds its fire
// and its reload.
#include "platform/core/Component.h"

namespace rl {

class Bullet : public Component {
 public:
  static inline bool is_golden_bullet = false;
};

}  // namespace rl
