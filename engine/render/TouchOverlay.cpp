#include "engine/render/TouchOverlay.h"

#include <imgui.h>

#include <algorithm>

#include "engine/input/TouchSource.h"
#include "engine/render/ImGuiLayer.h"

namespace engine {

void PaintTouchControls(const TouchSource& touch, const ImGuiLayer& imgui, ImDrawList& list) {
  for (const TouchButton& b : touch.buttons()) {
    const ImVec2 min(b.rect.x, b.rect.y), max(b.rect.xMax(), b.rect.yMax());
    const float rounding = std::min(b.rect.width, b.rect.height) * 0.25f;
    list.AddRectFilled(min, max, IM_COL32(20, 20, 24, b.held ? 200 : 110), rounding);
    list.AddRect(min, max, IM_COL32(200, 195, 185, b.held ? 230 : 120), rounding, 0, 2);
    ImFont* font = imgui.bold();
    const float size = std::clamp(b.rect.height * 0.28f, 12.0f, 40.0f);
    const ImVec2 text = font->CalcTextSizeA(size, b.rect.width, 0, b.control.c_str());
    list.AddText(font, size, {b.rect.x + (b.rect.width - text.x) * 0.5f, b.rect.y + (b.rect.height - text.y) * 0.5f},
                 IM_COL32(230, 225, 215, b.held ? 255 : 170), b.control.c_str());
  }
  if (const auto stick = touch.stick()) {
    list.AddCircleFilled({stick->centre.x, stick->centre.y}, stick->radius, IM_COL32(20, 20, 24, 90), 48);
    list.AddCircle({stick->centre.x, stick->centre.y}, stick->radius, IM_COL32(200, 195, 185, 120), 48, 2);
    list.AddCircleFilled({stick->knob.x, stick->knob.y}, stick->radius * 0.4f, IM_COL32(200, 195, 185, 160), 32);
  }
}

}  // namespace engine
