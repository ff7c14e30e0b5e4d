/*
 * Draws the on-screen buttons and the move stick into an ImGui draw list from the state the touch
 * source reports. LayOutTouchLabels works out a font size and a centred position for each button's
 * label, and PaintTouchControls draws from that result before adding the stick on top.
 */
#include "engine/render/TouchOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/input/TouchSource.h"
#include "engine/render/ImGuiLayer.h"

namespace engine {

namespace {

// Of a button's width, what its label may take.
constexpr float kLabelWidth = 0.84f;

ImU32 Ink(int alpha) { return IM_COL32(230, 225, 215, alpha); }
ImU32 Shade(int alpha) { return IM_COL32(20, 20, 24, alpha); }

}  // namespace

std::vector<TouchLabel> LayOutTouchLabels(const TouchSource& touch, ImFont& font) {
  std::vector<TouchLabel> out;
  for (const TouchButton& b : touch.buttons()) {
    float size = std::max(b.rect.height / 3, 1.0f);
    ImVec2 text = font.CalcTextSizeA(size, FLT_MAX, 0, b.control.c_str());
    if (text.x > b.rect.width * kLabelWidth) {
      // Text width grows in proportion to font size, so one correction is enough: a label 120 wide
      // on a button 100 wide may take 84, and its size is multiplied by 0.7.
      size *= b.rect.width * kLabelWidth / text.x;
      text = font.CalcTextSizeA(size, FLT_MAX, 0, b.control.c_str());
    }
    const Rect at{b.rect.x + (b.rect.width - text.x) * 0.5f, b.rect.y + (b.rect.height - text.y) * 0.5f, text.x, text.y};
    out.push_back({b.control, b.rect, at, size, b.held, b.dimmed});
  }
  return out;
}

void PaintTouchControls(const TouchSource& touch, const ImGuiLayer& imgui, ImDrawList& list) {
  // The labels are measured in the same bold font that draws them, or they would sit off centre.
  for (const TouchLabel& b : LayOutTouchLabels(touch, *imgui.bold())) {
    const ImVec2 min(b.button.x, b.button.y), max(b.button.xMax(), b.button.yMax());
    const float rounding = std::min(b.button.width, b.button.height) * 0.25f;
    // Held wins over dimmed when both are set, here and in the two alphas below.
    const int fill = b.held ? 200 : (b.dimmed ? 50 : 110);
    const int ink = b.held ? 255 : (b.dimmed ? 70 : 170);
    list.AddRectFilled(min, max, Shade(fill), rounding);
    list.AddRect(min, max, IM_COL32(200, 195, 185, b.held ? 230 : (b.dimmed ? 50 : 120)), rounding, 0, 2);
    list.AddText(imgui.bold(), b.fontSize, {b.text.x, b.text.y}, Ink(ink), b.control.c_str());
  }
  if (const auto stick = touch.stick()) {
    list.AddCircleFilled({stick->centre.x, stick->centre.y}, stick->radius, Shade(90), 48);
    list.AddCircle({stick->centre.x, stick->centre.y}, stick->radius, IM_COL32(200, 195, 185, 120), 48, 2);
    list.AddCircleFilled({stick->knob.x, stick->knob.y}, stick->radius * 0.4f, IM_COL32(200, 195, 185, 160), 32);
  } else {
    // Faint, so the thumb knows where to start and the view stays clear.
    const TouchStick rest = touch.stickRest();
    // The same three circles as the held stick, with the knob at the centre and alphas of half or
    // less.
    list.AddCircleFilled({rest.centre.x, rest.centre.y}, rest.radius, Shade(45), 48);
    list.AddCircle({rest.centre.x, rest.centre.y}, rest.radius, IM_COL32(200, 195, 185, 60), 48, 2);
    list.AddCircleFilled({rest.centre.x, rest.centre.y}, rest.radius * 0.4f, IM_COL32(200, 195, 185, 55), 32);
  }
}

}  // namespace engine
