#pragma once
// "kit_test": a proving ground for the first-person kit. The player stands at a post in
// the open; three soldiers in front are allowed to attack him; two hunters start behind a
// wall and walk round it to him; one more soldier stands by to be switched to a ragdoll.
namespace rl {

class Runtime;

inline constexpr const char* kKitTestScene = "kit_test";

void buildKitTestScene(Runtime& runtime);
// Registers the scene and the soldier prefabs it uses.
void registerKitTestScene(Runtime& runtime);

}  // namespace rl
