#pragma once
// An engine subsystem that belongs to one world (physics, navigation, animation, input,
// audio, the user interface, the platform's services) and runs in the phases of the frame
// (Phase.h) it cares about.
#include "engine/core/Phase.h"

namespace engine {

class Scene;

// Where a system runs among the others in a phase they share: the lower first. What one
// system feeds another comes first: script lines land before input is sampled. Every
// system class names its own entry as `static constexpr SystemOrder kOrder`.
enum class SystemOrder {
  Script,       // scripted input and console lines of a headless run
  Input,
  Physics,
  Navigation,
  Animation,
  Audio,
  Interface,
  Console,
  Render,
  AppServices,
  Services,     // advert, analytics and attribution services
  Preferences,  // saves after the frame's last change, so after every other system
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Called in every phase of every frame, before the world's own work of the phase.
  virtual void Run(Phase) {}
  // After the end of the frame (destruction done, a requested scene switched to), and once
  // more when the world closes, after its scenes are gone.
  virtual void OnFrameEnd() {}
  // The active scene is about to be destroyed / has just been built and woken.
  virtual void OnSceneUnloading(Scene&) {}
  virtual void OnSceneLoaded(Scene&) {}
};

}  // namespace engine
