#pragma once
// The local advert network's advert, over the whole window: a tap on it is a click, and
// after its countdown a close button ends it. A real SDK draws its own adverts.
#include "engine/core/Math.h"

namespace engine {

class World;

// Inside an ImGui frame, over everything but the console.
void DrawAdvertOverlay(World& world, const Vec2& screen);

}  // namespace engine
