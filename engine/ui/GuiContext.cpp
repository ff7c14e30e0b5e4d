/*
 * Lays out immediate widgets with a stack of groups and records what to draw and where the buttons
 * are. BeginFrame sets the input and clears the records; each pass then runs between BeginPass and
 * EndPass, adding to the same lists. Widgets take their place through Allocate, which advances the
 * innermost group. Outside a pass the stack is empty, and the layout calls return without effect
 * or report a mismatch.
 */
#include "engine/ui/GuiContext.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void GuiContext::BeginFrame(const Vec2& screen, const Vec2& pointer, int pointerButton, std::string pointerText,
                            std::vector<std::string> scriptedPresses) {
  screen_ = screen;
  pointer_ = pointer;
  pointerButton_ = pointerButton;
  pointerText_ = std::move(pointerText);
  scripted_ = std::move(scriptedPresses);
  items_.clear();
  buttons_.clear();
}

// Button removes the presses it uses, so what is returned here are the ones that found no button.
std::vector<std::string> GuiContext::EndFrame() { return std::move(scripted_); }

void GuiContext::BeginPass() {
  stack_.clear();
  const Rect screen{0, 0, screen_.x, screen_.y};
  // The screen is the bottom entry and stacks its widgets downwards.
  stack_.push_back({Kind::Screen, Vec2(0), false, screen});
}

int GuiContext::EndPass() {
  // The screen entry is not counted, so 0 means that every Begin had its End.
  const int open = static_cast<int>(stack_.size()) - 1;
  stack_.clear();
  return open;
}

void GuiContext::Fault(const std::string& message) {
  // Immediate GUI code runs every frame; one line per distinct fault is enough.
  log_.ErrorOnce(nullptr, message, message);
}

Vec2 GuiContext::NextPosition() const {
  const Group& g = stack_.back();
  Vec2 at = g.cursor;
  // Spacing goes between widgets, so the first one in a group gets none.
  if (g.any) (g.horizontal ? at.x : at.y) += kSpacing;
  return g.origin + at;
}

Rect GuiContext::Allocate(const Vec2& size) {
  const Vec2 at = NextPosition();
  Group& g = stack_.back();
  // Measured from the group's origin. In a vertical group, two 200x40 widgets end at 80 plus one
  // spacing, with an extent 200 wide.
  const Vec2 end = at - g.origin + size;
  if (g.horizontal) {
    g.cursor.x = end.x;
    g.extent = {end.x, std::max(g.extent.y, size.y)};
  } else {
    g.cursor.y = end.y;
    g.extent = {std::max(g.extent.x, size.x), end.y};
  }
  g.any = true;
  return {at.x, at.y, size.x, size.y};
}

bool GuiContext::Pop(Kind kind, const char* call) {
  // The screen entry is never popped, and a mismatched End leaves the stack as it was.
  if (stack_.size() < 2 || stack_.back().kind != kind) {
    Fault(std::string("Gui::") + call + " does not match the innermost Begin call; ignored");
    return false;
  }
  stack_.pop_back();
  return true;
}

void GuiContext::BeginArea(const Rect& area) {
  if (stack_.empty()) return;
  // An area has a fixed place on the screen: it takes no room in the enclosing group and is
  // clipped by the screen, not by that group.
  stack_.push_back({Kind::Area, area.position(), false, area.Intersect({0, 0, screen_.x, screen_.y})});
}

void GuiContext::EndArea() { Pop(Kind::Area, "EndArea"); }

Vec2 GuiContext::BeginScrollView(const Vec2& scroll, const Vec2& size) {
  if (stack_.empty()) return scroll;
  const Vec2 offset = glm::max(scroll, Vec2(0));
  // Room is taken in the parent before the push, as Allocate works on the innermost group.
  const Rect view = Allocate(size);
  // With the view at y 100 and a scroll of 30, content starts at y 70 and its first 30 pixels are
  // clipped.
  stack_.push_back({Kind::ScrollView, view.position() - offset, false, view.Intersect(stack_.back().clip)});
  return offset;
}

void GuiContext::EndScrollView() { Pop(Kind::ScrollView, "EndScrollView"); }

void GuiContext::BeginGroup(bool horizontal) {
  if (stack_.empty()) return;
  const Kind kind = horizontal ? Kind::Horizontal : Kind::Vertical;
  // Starts where the parent's next widget would go but takes no room yet, since the size is known
  // only at EndGroup.
  stack_.push_back({kind, NextPosition(), horizontal, stack_.back().clip});
}

void GuiContext::EndGroup(bool horizontal) {
  if (stack_.empty()) return;
  // Copied before Pop destroys the group; the parent then allocates the whole group as if it were
  // one widget.
  const Vec2 extent = stack_.back().extent;
  if (Pop(horizontal ? Kind::Horizontal : Kind::Vertical, horizontal ? "EndHorizontal" : "EndVertical"))
    Allocate(extent);
}

void GuiContext::Space(float pixels) {
  if (stack_.empty()) return;
  // A space does not count as a widget. After a 40 pixel button, Space(10) puts the next one at 50
  // plus the usual spacing.
  Group& g = stack_.back();
  if (g.horizontal) {
    g.cursor.x += pixels;
    g.extent.x = std::max(g.extent.x, g.cursor.x);
  } else {
    g.cursor.y += pixels;
    g.extent.y = std::max(g.extent.y, g.cursor.y);
  }
}

bool GuiContext::Button(const std::string& text, float width, float height) {
  if (stack_.empty()) return false;
  const Rect rect = Allocate({width, height});
  const Rect clip = stack_.back().clip;
  const int ordinal = static_cast<int>(buttons_.size());
  // Both the position in the frame and the text must match, so a press does not reach a different
  // button if the list has changed since.
  bool pressed = ordinal == pointerButton_ && text == pointerText_;
  if (!pressed)
    if (auto it = std::find(scripted_.begin(), scripted_.end(), text); it != scripted_.end()) {
      // Each scripted press is used once; of two buttons with the same text, the first drawn takes
      // it.
      scripted_.erase(it);
      pressed = true;
    }
  const Rect visible = rect.Intersect(clip);
  // Added even when fully clipped, so that later ordinals do not depend on what is visible.
  buttons_.push_back({visible, text});

  UiDrawItem item;
  item.kind = UiDrawKind::GuiButton;
  item.rect = rect;
  item.clip = clip;
  item.text = text;
  item.fontSize = style_.fontSize;
  item.bold = style_.bold;
  item.color = style_.textColor;
  item.hovered = visible.Contains(pointer_);
  item.pressed = pressed;
  items_.push_back(std::move(item));
  return pressed;
}

int GuiContext::ButtonAt(const Vec2& point, std::string& text) const {
  // Searched from the last drawn to the first, so the upper of two overlapping buttons is found.
  // The index is the same ordinal that Button compares.
  for (int i = static_cast<int>(buttons_.size()) - 1; i >= 0; --i)
    if (buttons_[i].visible.Contains(point)) {
      text = buttons_[i].text;
      return i;
    }
  return -1;
}

}  // namespace engine
