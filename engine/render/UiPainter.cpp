/*
 * Paints a list of interface items into an ImGui draw list. Paint takes them in order, so later
 * items cover earlier ones, and for each it sets a clip rectangle, hands the item to the painter
 * for its kind and removes the clip again. Pictures get their textures from sprites_, which may
 * create them during the call, so the GL context must be current; text uses the fonts of imgui_.
 * The painters change no item.
 */
#include "engine/render/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/render/ImGuiLayer.h"
#include "engine/render/SpriteTextures.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

ImU32 ToImGui(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImU32 Rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }
ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
ImVec2 Max(const Rect& r) { return {r.xMax(), r.yMax()}; }
ImTextureID Id(unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)); }

// The sprite's own colour multiplies the item's, alpha included; without a sprite the item's
// colour stands.
Color Tint(const UiDrawItem& item) {
  Color c = item.color;
  if (item.sprite) {
    c.r *= item.sprite->color.r;
    c.g *= item.sprite->color.g;
    c.b *= item.sprite->color.b;
    c.a *= item.sprite->color.a;
  }
  return c;
}

// Where the ray from the rectangle's centre at `angle` (radians, y down) leaves it.
Vec2 OnBorder(const Rect& r, float angle) {
  const Vec2 half = r.size() * 0.5f;
  const Vec2 dir(std::cos(angle), std::sin(angle));
  // Distance along the ray to the left or right side, and below to the top or bottom; the nearer
  // one is where it leaves. With half sizes 100 and 50 at 45 degrees these are 141.4 and 70.7,
  // giving the point (50, 50) from the centre. A ray almost parallel to a side gets FLT_MAX, which
  // avoids dividing by zero and lets the other axis decide.
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : FLT_MAX;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : FLT_MAX;
  return r.center() + dir * std::min(tx, ty);
}

// A clockwise sweep from twelve o'clock over `fill` of the turn, as a textured fan.
void RadialFill(ImDrawList& list, const Rect& r, float fill, ImU32 color) {
  // With y down, growing angles turn clockwise and -kPi / 2 points up. A fill of 0.25 ends at
  // angle 0, three o'clock.
  const float start = -kPi / 2, end = start + 2 * kPi * fill;
  std::vector<float> angles{start, end};
  for (float a = start; a < end; a += kPi / 36) angles.push_back(a);
  // The corners, so that the fan keeps the rectangle's square edges.
  const Vec2 half = r.size() * 0.5f;
  // atan2 answers within -pi to pi, but the sweep can run on to 3/2 pi, so each corner is also
  // tried one turn later. In a square the top-left corner, at -3/4 pi, is met at 5/4 pi.
  for (float corner : {std::atan2(-half.y, half.x), std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                       std::atan2(-half.y, -half.x)})
    for (float turn : {0.0f, 2 * kPi})
      if (corner + turn > start && corner + turn < end) angles.push_back(corner + turn);
  // Corners were appended out of order, and the fan joins neighbouring angles.
  std::sort(angles.begin(), angles.end());
  const int triangles = static_cast<int>(angles.size()) - 1;
  // PrimVtx writes one vertex and one index, so the reservation must match the three calls per
  // triangle below exactly.
  list.PrimReserve(triangles * 3, triangles * 3);
  const Vec2 c = r.center();
  // Border points keep their own place in the picture, so the sweep uncovers it without
  // distortion. The divisions rely on PaintImage having rejected empty rectangles.
  auto uv = [&](const Vec2& p) { return ImVec2((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
  for (int i = 0; i < triangles; ++i) {
    const Vec2 a = OnBorder(r, angles[static_cast<size_t>(i)]), b = OnBorder(r, angles[static_cast<size_t>(i) + 1]);
    list.PrimVtx({c.x, c.y}, uv(c), color);
    list.PrimVtx({a.x, a.y}, uv(a), color);
    list.PrimVtx({b.x, b.y}, uv(b), color);
  }
}

}  // namespace

void UiPainter::PaintCalibration(const UiDrawItem& item, ImDrawList& list) {
  const Rect& r = item.rect;
  // gamma_ must not be zero. At 2 the symbol is drawn with the square root of kCalibrationShade.
  const float shade = std::pow(kCalibrationShade, 1.0f / gamma_);
  list.AddRectFilled(Min(r), Max(r), Rgba(0, 0, 0, 1));
  // A square symbol in the middle, as large as the picture's shorter side allows.
  const float side = std::min(r.width, r.height) * 0.8f;
  const Vec2 c = r.center();
  // Shaded by gamma alone; the item's and the sprite's colours are not applied.
  list.AddImage(Id(sprites_.Texture(item.sprite.get())), {c.x - side / 2, c.y - side / 2},
                {c.x + side / 2, c.y + side / 2}, {0, 0}, {1, 1}, Rgba(shade, shade, shade, 1));
}

void UiPainter::PaintImage(const UiDrawItem& item, ImDrawList& list) {
  const Rect& r = item.rect;
  // Tested before the fill is looked at, so a calibration picture is shown whole whatever its
  // fillAmount.
  if (item.sprite && item.sprite->shape == SpriteShape::Calibration && r.width > 0 && r.height > 0) {
    PaintCalibration(item, list);
    return;
  }
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (r.width <= 0 || r.height <= 0 || fill <= 0) return;
  const ImTextureID texture = Id(sprites_.Texture(item.sprite.get()));
  const ImU32 color = ToImGui(Tint(item));
  switch (item.fillMethod) {
    case FillMethod::None: list.AddImage(texture, Min(r), Max(r), {0, 0}, {1, 1}, color); break;
    case FillMethod::Horizontal:
      // Quad and texture coordinates are cut by the same fraction, so the picture is cropped, not
      // squeezed: at 0.25 the left quarter shows.
      list.AddImage(texture, Min(r), {r.x + r.width * fill, r.yMax()}, {0, 0}, {fill, 1}, color);
      break;
    case FillMethod::Vertical:
      // Fills from the bottom up: at 0.25 the quad covers the lowest quarter and samples v from
      // 0.75 to 1.
      list.AddImage(texture, {r.x, r.yMax() - r.height * fill}, Max(r), {0, 1 - fill}, {1, 1}, color);
      break;
    case FillMethod::Radial:
      // The fan's raw vertices use the list's current texture, where AddImage takes its own.
      list.PushTextureID(texture);
      RadialFill(list, r, fill, color);
      list.PopTextureID();
      break;
  }
}

void UiPainter::PaintText(const UiDrawItem& item, ImDrawList& list, bool centreVertically) {
  ImFont* font = item.bold ? imgui_.bold() : imgui_.regular();
  const float size = std::max(item.fontSize, 1.0f);
  // Wrapping below takes a scale relative to the font's native size, while measuring and drawing
  // take the size itself.
  const float scale = size / font->FontSize;
  const ImU32 color = ToImGui(item.color);
  // Lay out the lines first (paragraphs wrapped at the rectangle's width), then place them.
  struct Line {
    // Points into item.text, which must stay unchanged until the lines are drawn.
    const char* begin;
    const char* end;
    float width;
  };
  std::vector<Line> lines;
  const char* s = item.text.c_str();
  const char* const end = s + item.text.size();
  for (;;) {
    const char* paragraphEnd = std::find(s, end, '\n');
    // Runs at least once, so an empty paragraph still takes up a line: "a\n\nb" gives three.
    do {
      const char* lineEnd = item.rect.width > 0 ? font->CalcWordWrapPositionA(scale, s, paragraphEnd, item.rect.width)
                                                : paragraphEnd;
      // When not even one character fits, takes a byte anyway; otherwise the loop would never
      // advance.
      if (lineEnd == s && s < paragraphEnd) ++lineEnd;
      lines.push_back({s, lineEnd, font->CalcTextSizeA(size, FLT_MAX, 0, s, lineEnd).x});
      // Spaces at the break are dropped, so a wrapped line starts flush.
      s = lineEnd;
      while (s < paragraphEnd && *s == ' ') ++s;
    } while (s < paragraphEnd);
    if (paragraphEnd == end) break;
    s = paragraphEnd + 1;
  }
  float y = item.rect.y;
  // Three lines of size 20 in a height of 100 start 20 below the top. Text taller than the
  // rectangle overflows equally above and below.
  if (centreVertically) y += (item.rect.height - size * static_cast<float>(lines.size())) * 0.5f;
  for (const Line& line : lines) {
    float x = item.rect.x;
    // With a width of zero the text is not wrapped and is centred on rect.x itself.
    if (item.alignment == TextAlignment::Center) x += (item.rect.width - line.width) * 0.5f;
    else if (item.alignment == TextAlignment::Right) x += item.rect.width - line.width;
    list.AddText(font, size, {x, y}, color, line.begin, line.end);
    y += size;
  }
}

// Disabled wins over pressed, and pressed over hovered; a button in none of these states draws
// nothing.
void UiPainter::PaintButton(const UiDrawItem& item, ImDrawList& list) {
  // The button's own look is its Image and Text; this shades it by state.
  if (!item.interactable) list.AddRectFilled(Min(item.rect), Max(item.rect), Rgba(0, 0, 0, 0.4f));
  else if (item.pressed) list.AddRectFilled(Min(item.rect), Max(item.rect), Rgba(0, 0, 0, 0.25f));
  else if (item.hovered) list.AddRectFilled(Min(item.rect), Max(item.rect), Rgba(1, 1, 1, 0.1f));
}

void UiPainter::PaintGuiButton(const UiDrawItem& item, ImDrawList& list) {
  const float shade = item.pressed ? 0.05f : item.hovered ? 0.22f : 0.12f;
  list.AddRectFilled(Min(item.rect), Max(item.rect), Rgba(shade, shade, shade * 1.1f, 0.85f), 4);
  list.AddRect(Min(item.rect), Max(item.rect), Rgba(0.5f, 0.5f, 0.55f, 0.6f), 4);
  // A copy, because the item is const and the label must be centred whatever alignment it asks
  // for.
  UiDrawItem label = item;
  label.alignment = TextAlignment::Center;
  PaintText(label, list, true);
}

void UiPainter::PaintSlider(const UiDrawItem& item, ImDrawList& list) {
  const Rect& r = item.rect;
  const float value = std::clamp(item.value, 0.0f, 1.0f);
  const float alpha = item.interactable ? 1.0f : 0.5f;
  // The track is 30% of the height thick, but at least 4 units, so it stays visible on a low
  // slider.
  const float cy = r.y + r.height * 0.5f, half = std::max(r.height * 0.15f, 2.0f);
  list.AddRectFilled({r.x, cy - half}, {r.xMax(), cy + half}, Rgba(0.15f, 0.15f, 0.17f, 0.9f * alpha), half);
  list.AddRectFilled({r.x, cy - half}, {r.x + r.width * value, cy + half}, Rgba(0.55f, 0.5f, 0.42f, alpha), half);
  // A radius; at values 0 and 1 the knob's centre lies on the rectangle's edge, so half of it
  // reaches outside.
  const float knob = r.height * (item.hovered ? 0.45f : 0.4f);
  list.AddCircleFilled({r.x + r.width * value, cy}, knob, Rgba(0.85f, 0.82f, 0.75f, alpha));
}

void UiPainter::PaintIndicator(const UiDrawItem& item, ImDrawList& list) {
  const ImU32 color = ToImGui(Tint(item));
  const float size = std::max(item.rect.width, item.rect.height);
  list.AddImage(Id(sprites_.Texture(item.sprite.get())), Min(item.rect), Max(item.rect), {0, 0}, {1, 1}, color);
  // An arrow beside the icon, pointing the way to the target.
  const float a = item.angle * kPi / 180;
  const Vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
  // For an icon 40 across, the arrow runs from 26 to 38 units from the centre and is 17.6 wide at
  // its base. An angle of 0 points right and 90 down.
  const Vec2 tip = item.rect.center() + dir * (size * 0.95f);
  const Vec2 base = item.rect.center() + dir * (size * 0.65f);
  const Vec2 l = base + side * (size * 0.22f), r = base - side * (size * 0.22f);
  list.AddTriangleFilled({tip.x, tip.y}, {l.x, l.y}, {r.x, r.y}, color);
}

void UiPainter::Paint(const std::vector<UiDrawItem>& items, const Vec2& screen, ImDrawList& list) {
  for (const UiDrawItem& item : items) {
    // A clip without area means no clip of its own, so the whole screen is used.
    const Rect clip = item.clip.width > 0 && item.clip.height > 0 ? item.clip : Rect{0, 0, screen.x, screen.y};
    // `true` intersects with the clip already on the list, so an item cannot draw outside that
    // one.
    list.PushClipRect(Min(clip), Max(clip), true);
    switch (item.kind) {
      case UiDrawKind::Rect: list.AddRectFilled(Min(item.rect), Max(item.rect), ToImGui(item.color)); break;
      case UiDrawKind::Image: PaintImage(item, list); break;
      case UiDrawKind::Text: PaintText(item, list, false); break;
      case UiDrawKind::Button: PaintButton(item, list); break;
      case UiDrawKind::Slider: PaintSlider(item, list); break;
      case UiDrawKind::Indicator: PaintIndicator(item, list); break;
      case UiDrawKind::GuiButton: PaintGuiButton(item, list); break;
    }
    list.PopClipRect();
  }
}

}  // namespace engine
