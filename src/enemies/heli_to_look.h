#pragma once
// Gives an object, at its first frame, the facing of the scene's marker tagged "lookingpos".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;

class heli_to_look : public Component {
 public:
  Ref<GameObject> start_pos;

  void Start() override;
};

}  // namespace rl
