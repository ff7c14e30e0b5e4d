#pragma once
// The touch controls as the touch source sees them: the virtual stick while a finger
// holds it, and the on-screen buttons, brighter while held.
struct ImDrawList;

namespace engine {

class ImGuiLayer;
class TouchSource;

void PaintTouchControls(const TouchSource& touch, const ImGuiLayer& imgui, ImDrawList& list);

}  // namespace engine
