#pragma once
// The scope dial of the touch controls, left of the scope button: a ring, the arc that
// fills as the thumb drags down, and the knob riding round it.
namespace rl {

class GameObject;
class Runtime;
class Transform;

GameObject& buildZoomDial(Runtime& runtime, Transform& controls);

}  // namespace rl
