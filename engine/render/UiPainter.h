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

 private:
  void PaintImage(const UiDrawItem& item, ImDrawList& list);
  void PaintText(const UiDrawItem& item, ImDrawList& list, bool centreVertically);
  void PaintButton(const UiDrawItem& item, ImDrawList& list);
  void PaintGuiButton(const UiDrawItem& item, ImDrawList& list);
  void PaintSlider(const UiDrawItem& item, ImDrawList& list);
  void PaintIndicator(const UiDrawItem& item, ImDrawList& list);

  SpriteTextures& sprites_;
  const ImGuiLayer& imgui_;
};

}  // namespace engine
