#pragma once
// A scene change's loading bar is an animation paced by frames, not a read-out of the
// load's progress: it gains this much every frame until the scene is there.
namespace game {

inline constexpr float kLoadBarStep = 0.02f;

}  // namespace game
