#pragma once
// Whether a screen is held upright: taller than it is wide. A square screen counts as
// landscape, the shape every panel is laid out for first.
#include "engine/core/Math.h"

namespace game {

inline bool IsPortrait(const engine::Vec2& screen) { return screen.y > screen.x; }

}  // namespace game
