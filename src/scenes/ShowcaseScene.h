#pragma once
// "showcase": a small valley with a village, a squad of soldiers and a camp fire, to look
// at what the renderer draws (sun, fog, sky, a point light, particles).
namespace rl {

class Runtime;

void buildShowcaseScene(Runtime& runtime);

}  // namespace rl
