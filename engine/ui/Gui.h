#pragma once
// The immediate GUI, for OnGui: widgets are declared every frame by code and laid out
// without a window (GuiContext.h has the layout rules), so that scripts can press them.
//
//   void PauseMenu::OnGui() {
//     Gui::BeginArea({540, 200, 200, 300});
//     if (Gui::Button("Resume", 200, 40)) Resume();
//     Gui::Space(10);
//     if (Gui::Button("Quit", 200, 40)) Quit();
//     Gui::EndArea();
//   }
//
// Valid only inside OnGui; elsewhere the calls do nothing (Button returns false) and the
// first such call is reported to the process log, as no world is running it.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Rect.h"
#include "engine/ui/GuiContext.h"

namespace engine {

class Gui {
 public:
  static void BeginArea(const Rect& area);
  static void EndArea();
  // Returns the scroll offset in effect (negative offsets are taken as 0).
  static Vec2 BeginScrollView(const Vec2& scroll, const Vec2& size);
  static void EndScrollView();
  static void BeginHorizontal();
  static void EndHorizontal();
  static void BeginVertical();
  static void EndVertical();
  // True in the frame the button is pressed: by the pointer, or by UiSystem::PressGuiButton.
  static bool Button(const std::string& text, float width, float height);
  static void Space(float pixels);
  // The style of every immediate button drawn after a change; it keeps from frame to frame.
  static GuiStyle& ButtonStyle();

  // The passes of one world's interface: Gui talks to its context while the scope lasts,
  // on this thread only, so another world's passes never see it.
  class PassScope {
   public:
    explicit PassScope(GuiContext& context);
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

   private:
    GuiContext* outer_;
  };

 private:
  static GuiContext* Current(const char* call);
};

}  // namespace engine
