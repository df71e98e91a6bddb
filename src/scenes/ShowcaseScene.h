#pragma once
// "showcase": a small valley with a village, a squad of soldiers and a camp fire, to look
// at what the renderer draws (sun, fog, sky, a point light, particles).
namespace rl {

class ParticleSystem;
class Runtime;

void buildShowcaseScene(Runtime& runtime);
// The valley alone, with its camera tagged "MainCamera" (the main menu stands on it);
// returns the camp fire's embers.
ParticleSystem& buildShowcaseWorld(Runtime& runtime);

}  // namespace rl
