#pragma once
// The captions of sounds that matter, one line each at the bottom of the screen, over the
// scene and the interface: the text, and an arrow to where the sound is (up for ahead,
// down for behind), or none for a sound with no place.
#include <vector>

#include "engine/audio/Caption.h"
#include "engine/core/Math.h"

struct ImDrawList;

namespace engine {

class ImGuiLayer;

void PaintCaptions(const std::vector<Caption>& captions, const ImGuiLayer& imgui, const Vec2& screen, ImDrawList& list);

}  // namespace engine
