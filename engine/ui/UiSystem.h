#pragma once
// The user interface of one world, run in Phase::Gui:
//   1. the pointer: when it went down this frame, the topmost Button or Slider under it
//      that is enabled on an active object takes it. A Button clicks when interactable; one
//      that is not swallows the press. A Slider follows the pointer while it is held. An
//      immediate button drawn last frame under the pointer takes the press first, as the
//      immediate GUI is drawn over everything else.
//   2. the immediate GUI: OnGui of every enabled component of every active object, in
//      scene order (kept objects first, then the active scene), with Gui talking to this.
//   3. the draw list for the window: offscreen indicators, then the scene's interface in
//      hierarchy order (a parent before its children, siblings in order, roots in scene
//      order, kept objects first), then the immediate GUI widgets. Later items are on top.
// Between 1 and 2 the keyboard's arrows and the gamepad's d-pad move the focus of menus
// (FocusNavigation.h). Each step walks a roster (the world's GUI drawers, UiElements,
// OffscreenIndicators) rather than every object, so the interface costs what is shown.
// The screen is 1280x720 until the window says otherwise.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiDrawOrder.h"

namespace engine {

class Input;
class Slider;
class World;

class UiSystem : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::Gui};
  explicit UiSystem(World& world);

  void Run(Phase phase) override;
  // Panels that start hidden are traced from the start, so their first showing is recorded.
  void OnSceneLoaded(Scene& scene) override;

  void SetScreenSize(const Vec2& pixels) { screen_ = pixels; }
  const Vec2& screenSize() const { return screen_; }

  // The camera offscreen indicators are placed with (see ComputeIndicator); until it is
  // set no indicator is drawn.
  void SetViewProjection(const Mat4& viewProjection) { viewProjection_ = viewProjection; }

  // The next GUI pass reports the first immediate button drawn with this text as pressed.
  // A press that no button takes is reported as a warning.
  void PressGuiButton(const std::string& text) { scriptedPresses_.push_back(text); }

  const std::vector<UiDrawItem>& drawList() const { return drawList_; }
  // The instance id of the control the keyboard or gamepad has focused, 0 for none.
  uint64_t focused() const { return focus_.focused(); }

 private:
  void ResolvePointer(int& guiButton, std::string& guiText);
  void RunGuiPasses(int guiButton, std::string guiText);
  void BuildDrawList();
  void AddIndicators();
  void AddElements();
  // The elements in drawing order, laid out for the screen as things stand.
  void LayOutElements();

  // Pixels between an off-screen marker and the screen edge; the marker icon's size.
  static constexpr float kIndicatorMargin = 40;
  static constexpr float kIndicatorSize = 32;

  World& world_;
  Input& input_;
  Vec2 screen_{1280, 720};
  std::optional<Mat4> viewProjection_;
  GuiContext gui_;
  FocusNavigation focus_;
  std::vector<std::string> scriptedPresses_;
  std::vector<UiDrawItem> drawList_;
  UiDrawOrder order_;
  Ref<Slider> dragging_;
  uint64_t clicked_ = 0;  // the Button clicked by the pointer this frame
};

}  // namespace engine
