#include "engine/render/CaptionLine.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/render/ImGuiLayer.h"

namespace engine {

void PaintCaptions(const std::vector<Caption>& captions, const ImGuiLayer& imgui, const Vec2& screen, ImDrawList& list) {
  if (captions.empty()) return;
  // As big as the interface's text at 1280 x 720, never smaller than 14 pixels.
  const float size = std::max(14.0f, 24.0f * std::min(screen.x / 1280, screen.y / 720));
  const float pad = size * 0.4f, mark = size * 0.9f;
  // Above the gesture bar and level with the touch buttons' lower row.
  float bottom = screen.y * 0.93f;
  for (auto it = captions.rbegin(); it != captions.rend(); ++it) {
    const ImVec2 text = imgui.bold()->CalcTextSizeA(size, FLT_MAX, 0, it->text.c_str());
    const float markWidth = it->bearing ? mark + pad : 0;
    const float width = text.x + markWidth + pad * 2, height = text.y + pad;
    const ImVec2 min((screen.x - width) * 0.5f, bottom - height), max(min.x + width, bottom);
    list.AddRectFilled(min, max, IM_COL32(0, 0, 0, 170), pad);
    if (it->bearing) {
      // 0 degrees points up the screen, 90 to the right.
      const float a = glm::radians(*it->bearing);
      const Vec2 dir{std::sin(a), -std::cos(a)}, side{-dir.y, dir.x};
      const Vec2 c{min.x + pad + mark * 0.5f, min.y + height * 0.5f};
      const Vec2 tip = c + dir * (mark * 0.45f), l = c - dir * (mark * 0.35f) + side * (mark * 0.35f),
                 r = c - dir * (mark * 0.35f) - side * (mark * 0.35f);
      list.AddTriangleFilled({tip.x, tip.y}, {l.x, l.y}, {r.x, r.y}, IM_COL32(230, 225, 215, 255));
    }
    list.AddText(imgui.bold(), size, {min.x + pad + markWidth, min.y + pad * 0.5f}, IM_COL32(240, 236, 228, 255),
                 it->text.c_str());
    bottom = min.y - pad * 0.5f;
  }
}

}  // namespace engine
