#pragma once
// An engine subsystem that belongs to one world (physics, navigation, animation, input,
// audio, the user interface) and runs in its phase of the frame.
namespace engine {

class Scene;

enum class Phase {
  Input,       // 1. axes and buttons sampled
  Physics,     // 2. fixed sub-steps, then trigger and contact calls
  Navigation,  // 6. agents advance
  Animation,   // 7. animators and players advance, clip events, look-at pass
  Gui,         // 8. GUI passes
  EndOfFrame,  // 9. before deferred destruction
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Run(Phase) {}
  // The active scene is about to be destroyed / has just been built and woken.
  virtual void OnSceneUnloading(Scene&) {}
  virtual void OnSceneLoaded(Scene&) {}
};

}  // namespace engine
