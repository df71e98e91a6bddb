#pragma once
// One face of a level slot in the level grid (open or locked): which level it stands
// for and how it shows it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class GameObject;
class Text;

class LevelUnlockedHandler : public Component {
 public:
  Ref<GameObject> MyOpen;     // marks the next new level
  Ref<GameObject> MyCleared;  // marks a finished level
  int MyLevel = 0;
  Ref<Text> MyText;
  Ref<Text> LatestLevelText;
};

}  // namespace rl
