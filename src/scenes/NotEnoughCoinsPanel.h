#pragma once
// Builds the not-enough-coins notice of the menu (hidden): a small card with its message
// and an OK that returns to the panel that opened it.
namespace rl {

class GameObject;
class Runtime;
class Transform;

GameObject& buildNotEnoughCoinsPanel(Runtime& runtime, Transform& parent);

}  // namespace rl
