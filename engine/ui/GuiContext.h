#pragma once
// The state of the immediate GUI during one frame's passes: the layout (areas, scroll
// views, horizontal and vertical groups stacking their widgets), the shared button style,
// the presses due to immediate buttons and the widgets drawn. Gui's static functions talk
// to the context of the UiSystem running its passes.
//
// Layout: each component's OnGui starts with the whole screen as a vertical group at the
// top-left. A widget takes its width and height at the group's cursor; the cursor moves
// down (vertical) or right (horizontal) past it, with kSpacing pixels between widgets. A
// nested group sits at its parent's cursor and takes, when it ends, the extent of what it
// holds. An area is a vertical group at a given screen rectangle. A scroll view takes its
// size in the parent, and lays its content out from its top-left corner moved by -scroll,
// clipped to the view.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/input/Rect.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

struct GuiStyle {
  float fontSize = 14;
  bool bold = false;
  Color textColor;
};

class Log;

class GuiContext {
 public:
  static constexpr float kSpacing = 4;

  // Layout faults go to `log`, each distinct one once.
  explicit GuiContext(Log& log) : log_(log) {}

  // Starts the frame's passes. `pointerButton` is the immediate button the pointer went
  // down on (its place in drawing order and its text, from the previous frame), or -1;
  // `scriptedPresses` are the texts of buttons pressed by script.
  void BeginFrame(const Vec2& screen, const Vec2& pointer, int pointerButton, std::string pointerText,
                  std::vector<std::string> scriptedPresses);
  // The scripted presses no button took.
  std::vector<std::string> EndFrame();

  // One component's OnGui. EndPass closes the groups it left open and returns how many.
  void BeginPass();
  int EndPass();

  void BeginArea(const Rect& area);
  void EndArea();
  Vec2 BeginScrollView(const Vec2& scroll, const Vec2& size);
  void EndScrollView();
  void BeginGroup(bool horizontal);
  void EndGroup(bool horizontal);
  void Space(float pixels);
  bool Button(const std::string& text, float width, float height);

  GuiStyle& buttonStyle() { return style_; }
  const std::vector<UiDrawItem>& items() const { return items_; }

  // The topmost of this frame's immediate buttons (the last drawn) whose visible part
  // contains `point`: its place in drawing order, or -1; `text` receives its text.
  int ButtonAt(const Vec2& point, std::string& text) const;

 private:
  enum class Kind { Screen, Area, ScrollView, Horizontal, Vertical };
  struct Group {
    Kind kind;
    Vec2 origin;
    bool horizontal = false;
    Rect clip;
    Vec2 cursor{0};
    Vec2 extent{0};
    bool any = false;
  };
  struct DrawnButton {
    Rect visible;
    std::string text;
  };

  Vec2 NextPosition() const;
  Rect Allocate(const Vec2& size);
  bool Pop(Kind kind, const char* call);
  void Fault(const std::string& message);

  Vec2 screen_{0};
  Vec2 pointer_{0};
  int pointerButton_ = -1;
  std::string pointerText_;
  std::vector<std::string> scripted_;
  GuiStyle style_;
  std::vector<Group> stack_;
  std::vector<UiDrawItem> items_;
  std::vector<DrawnButton> buttons_;
  Log& log_;
};

}  // namespace engine
