#pragma once
// The touch controls as the touch source sees them: the move stick, faint where it rests
// and solid under a thumb, and the on-screen buttons, brighter while held and dimmed while
// they cannot act. Each label is sized to fit its button.
#include <string>
#include <vector>

#include "engine/input/Rect.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class ImGuiLayer;
class TouchSource;

struct TouchLabel {
  std::string control;
  Rect button;
  Rect text;  // where the label is drawn
  float fontSize = 0;
  bool held = false;
  bool dimmed = false;
};

// The buttons with their labels in `font`: as large as a third of the button's height,
// smaller where the label would not fit its width.
std::vector<TouchLabel> LayOutTouchLabels(const TouchSource& touch, ImFont& font);

void PaintTouchControls(const TouchSource& touch, const ImGuiLayer& imgui, ImDrawList& list);

}  // namespace engine
