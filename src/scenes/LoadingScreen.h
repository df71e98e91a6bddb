#pragma once
// The loading screen every scene carries (built hidden, on a canvas of its own above the
// scene's other screens): a progress bar with its percentage, the animated caption and a
// tip drawn from data/tips.json.
namespace rl {

class GameObject;
class Runtime;

GameObject& buildLoadingScreen(Runtime& runtime, int sortOrder = 50);

}  // namespace rl
