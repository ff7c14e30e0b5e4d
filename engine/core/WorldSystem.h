#pragma once
// An engine subsystem that belongs to one world (physics, navigation, animation, input,
// audio, the user interface, the platform's services) and runs in the phases of the frame
// (Phase.h) it cares about.
#include <compare>

#include "engine/core/Phase.h"

namespace engine {

class Scene;

// Where a system runs among the others in every phase: by the phase whose work it does or
// feeds, then by its place among that phase's systems, the lower first. What one system
// feeds another comes first: script lines land before input is sampled, so the script
// runner takes a place before the input system's. Every system class declares its own as
// `static constexpr SystemOrder kOrder`, so the core names none of them.
struct SystemOrder {
  Phase phase;
  int place = 0;
  friend constexpr auto operator<=>(const SystemOrder&, const SystemOrder&) = default;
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
