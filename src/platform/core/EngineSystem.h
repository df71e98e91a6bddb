#pragma once
// A part of the engine that takes its turn in every frame: physics steps at the fixed
// step, input polls at frame start, audio and the renderer run after LateUpdate.
namespace rl {

class Runtime;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int order() const { return 0; }
  virtual void frameStart() {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void afterFixedSteps() {}
  virtual void afterLateUpdate() {}
  virtual void endOfFrame() {}
  // The scene with this id is about to be torn down.
  virtual void sceneUnloading(int /*sceneId*/) {}
};

}  // namespace rl
