#pragma once
// Paints the user interface's draw list (engine/ui) with ImGui's draw lists: the
// interface model decides what is shown and what a click hits; this only draws it.
// Buttons are drawn as rectangles and text, and clicks reach them through the Input
// pointer, never through ImGui.
#include <vector>

#include "engine/ui/UiDrawItem.h"

struct ImDrawList;

namespace engine {

class ImGuiLayer;
class SpriteTextures;

class UiPainter {
 public:
  UiPainter(SpriteTextures& sprites, const ImGuiLayer& imgui) : sprites_(sprites), imgui_(imgui) {}

  void Paint(const std::vector<UiDrawItem>& items, const Vec2& screen, ImDrawList& list);
  // The scene's gamma, which the brightness picture is drawn under.
  void SetGamma(float gamma) { gamma_ = gamma; }

  // The symbol's shade before the gamma: the darkest tone that should still show.
  static constexpr float kCalibrationShade = 0.035f;

 private:
  void PaintImage(const UiDrawItem& item, ImDrawList& list);
  void PaintText(const UiDrawItem& item, ImDrawList& list, bool centreVertically);
  void PaintButton(const UiDrawItem& item, ImDrawList& list);
  void PaintGuiButton(const UiDrawItem& item, ImDrawList& list);
  void PaintSlider(const UiDrawItem& item, ImDrawList& list);
  void PaintIndicator(const UiDrawItem& item, ImDrawList& list);
  void PaintCalibration(const UiDrawItem& item, ImDrawList& list);

  SpriteTextures& sprites_;
  const ImGuiLayer& imgui_;
  float gamma_ = 1;
};

}  // namespace engine
