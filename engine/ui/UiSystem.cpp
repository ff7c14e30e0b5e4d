/*
 * Turns one frame's pointer state, menu focus and OnGui calls into the flat list of items the
 * window draws. The press is settled first, while gui_ still holds the immediate buttons of the
 * frame before; then focus moves, OnGui runs with the press passed in, and the draw list is built
 * last from whatever those steps changed. The steps share order_, which holds the sorted and
 * laid-out elements, and two marks left by the pointer step, clicked_ and dragging_, which the
 * draw step reads to show a control as pressed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Introspection.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// Turns the pointer's x into a fraction of the rectangle's width, held to 0..1, and that into the
// slider's range. With a rect at x 100 and 200 wide and a range of 0 to 10, a pointer at 150 gives
// t = 0.25 and the value 2.5. A rect without width gives minValue instead of a division by zero.
void SlideTo(Slider& slider, const Rect& rect, float pointerX) {
  const float t = rect.width > 0 ? Clamp01((pointerX - rect.x) / rect.width) : 0.0f;
  slider.SetValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

// Roster members stay until their frame's end; an object being destroyed is no longer shown.
bool Shown(const Component& c) {
  const GameObject& object = c.gameObject();
  return c.enabled() && !object.pendingDestroy() && object.activeInHierarchy();
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), input_(world.Get<Input>()), gui_(world.log()) {}

void UiSystem::OnSceneLoaded(Scene& scene) {
  for (Panel* panel : scene.FindObjectsOfType<Panel>(true)) panel->gameObject().SetTraced(true);
}

void UiSystem::Run(Phase phase) {
  if (phase != Phase::Gui) return;
  // Stays negative when no immediate button took a press, as in a frame where the pointer did not
  // go down.
  int guiButton = -1;
  std::string guiText;
  ResolvePointer(guiButton, guiText);
  focus_.Run(world_, input_, screen_);
  RunGuiPasses(guiButton, std::move(guiText));
  BuildDrawList();
}

// Called again by each step that needs rectangles, since clicks, focus and OnGui can change
// elements in between. Refresh must come first, as LayOut walks the nodes it builds; while roster
// and hierarchy are unchanged it returns early and only the layout is redone.
void UiSystem::LayOutElements() {
  order_.Refresh(world_);
  order_.LayOut(screen_);
}

void UiSystem::ResolvePointer(int& guiButton, std::string& guiText) {
  // Cleared every frame, so a button is drawn as pressed only in the frame of its click.
  clicked_ = 0;
  const Vec2 pointer = input_.pointerPosition();
  if (input_.pointerDown()) {
    guiButton = gui_.ButtonAt(pointer, guiText);
    if (guiButton < 0) {
      LayOutElements();
      // The last hit in drawing order is the one on top.
      UiElement* top = nullptr;
      for (const UiDrawOrder::Entry& e : order_.entries()) {
        const UiDrawKind kind = e.element->kind();
        if ((kind == UiDrawKind::Button || kind == UiDrawKind::Slider) && Shown(*e.element) &&
            order_.layout(e).rect.Contains(pointer))
          top = e.element;
      }
      // A press that reaches the scene ends any earlier drag, even when it lands on nothing.
      dragging_.Reset();
      if (top && top->kind() == UiDrawKind::Button) {
        auto* button = static_cast<Button*>(top);
        if (button->interactable) {
          clicked_ = button->InstanceId();
          button->Click();
        }
      } else if (top) {
        auto* slider = static_cast<Slider*>(top);
        if (slider->interactable) dragging_ = Ref<Slider>(slider);
      }
    }
  }
  // This also runs in the frame of the press, so the slider jumps to the pointer at once.
  // Releasing the pointer, or the slider being disabled or made non-interactable, ends the drag
  // for good; a new press is needed to resume it.
  Slider* slider = dragging_.get();
  if (slider && input_.pointerHeld() && slider->interactable && slider->isActiveAndEnabled()) {
    LayOutElements();
    for (const UiDrawOrder::Entry& e : order_.entries())
      if (e.element == slider) SlideTo(*slider, order_.layout(e).rect, pointer.x);
  } else {
    dragging_.Reset();
  }
}

void UiSystem::RunGuiPasses(int guiButton, std::string guiText) {
  gui_.BeginFrame(screen_, input_.pointerPosition(), guiButton, std::move(guiText), std::move(scriptedPresses_));
  // Whatever the move left behind is dropped, so a scripted press is offered to one frame only.
  scriptedPresses_.clear();
  const Gui::PassScope pass(gui_);
  // OnGui may switch, make or destroy objects and components; the roster's walk keeps up.
  world_.guiDrawers().ForEach([this](Component& c) {
    const GameObject& object = c.gameObject();
    // Tested just before each call, so a component that an earlier OnGui switched off or destroyed
    // is skipped in the same walk.
    if (object.pendingDestroy() || !object.activeInHierarchy() || !c.enabled() || !c.awoken()) return;
    gui_.BeginPass();
    c.OnGui();
    if (const int open = gui_.EndPass(); open > 0) {
      // The key holds the type and not the object, so a type that leaves groups open does not fill
      // the log every frame.
      const std::string type(Introspection::TypeName(c));
      world_.log().ErrorOnce(nullptr, "unbalanced OnGui of " + type, "OnGui of ", type, " on \"", object.name(),
                             "\" left ", open, " layout group(s) open");
    }
  });
  for (const std::string& text : gui_.EndFrame())
    world_.log().Warning("no immediate GUI button \"", Excerpt(text), "\" was drawn to be pressed");
}

void UiSystem::BuildDrawList() {
  drawList_.clear();
  if (viewProjection_) AddIndicators();
  AddElements();
  drawList_.insert(drawList_.end(), gui_.items().begin(), gui_.items().end());
}

void UiSystem::AddIndicators() {
  const Rect screen{0, 0, screen_.x, screen_.y};
  Roster& indicators = world_.RosterOf<OffscreenIndicator>();
  for (size_t i = 0; i < indicators.size(); ++i) {
    const auto& indicator = static_cast<const OffscreenIndicator&>(indicators[i]);
    if (!Shown(indicator)) continue;
    const auto marker = indicator.Compute(*viewProjection_, screen_, kIndicatorMargin);
    if (!marker) continue;
    UiDrawItem item;
    item.kind = UiDrawKind::Indicator;
    item.source = indicator.InstanceId();
    item.clip = screen;
    item.color = indicator.color;
    item.sprite = indicator.icon;
    item.position = marker->position;
    item.angle = marker->angle;
    item.onScreen = marker->onScreen;
    // The marker's position is its centre, so the square starts 16 pixels up and left of it: a
    // marker at (100, 60) gets the rect (84, 44, 32, 32).
    const float half = kIndicatorSize * 0.5f;
    item.rect = {marker->position.x - half, marker->position.y - half, kIndicatorSize, kIndicatorSize};
    drawList_.push_back(std::move(item));
  }
}

void UiSystem::AddElements() {
  LayOutElements();
  const Vec2 pointer = input_.pointerPosition();
  // The objects of the panels shown; a control below one of them is part of a panel.
  std::vector<const Transform*> panels;
  for (const UiDrawOrder::Entry& e : order_.entries())
    if (e.element->kind() == UiDrawKind::Rect && Shown(*e.element)) panels.push_back(&e.element->transform());
  // The walk starts at the control's own object, so a panel on that object counts as well as one
  // at any level above. A shown panel with zero alpha also counts, though it gets no draw item of
  // its own.
  const auto inPanel = [&panels](const UiElement& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
      if (std::find(panels.begin(), panels.end(), t) != panels.end()) return true;
    return false;
  };
  for (const UiDrawOrder::Entry& e : order_.entries()) {
    const UiElement& c = *e.element;
    if (!Shown(c)) continue;
    const UiLayout& layout = order_.layout(e);
    UiDrawItem item;
    item.kind = c.kind();
    item.source = c.InstanceId();
    item.clip = {0, 0, screen_.x, screen_.y};
    switch (c.kind()) {
      case UiDrawKind::Rect: {
        const auto& panel = static_cast<const Panel&>(c);
        // This continues the element loop, not the switch, so no item is added.
        if (panel.color.a <= 0) continue;
        item.color = panel.color;
        break;
      }
      case UiDrawKind::Image: {
        const auto& image = static_cast<const Image&>(c);
        item.color = image.color;
        item.sprite = image.sprite;
        item.fillAmount = image.fillAmount();
        item.fillMethod = image.fillMethod;
        break;
      }
      case UiDrawKind::Text: {
        const auto& text = static_cast<const Text&>(c);
        item.color = text.color;
        item.text = text.text;
        item.alignment = text.alignment;
        // Reference pixels become screen pixels here: a size of 14 at a canvas scale of 1.5 is
        // drawn at 21.
        item.fontSize = text.fontSize * layout.scale;
        break;
      }
      case UiDrawKind::Button: {
        const auto& button = static_cast<const Button&>(c);
        item.interactable = button.interactable;
        item.inPanel = inPanel(button);
        item.pressed = button.InstanceId() == clicked_;
        break;
      }
      case UiDrawKind::Slider: {
        const auto& slider = static_cast<const Slider&>(c);
        item.interactable = slider.interactable;
        item.inPanel = inPanel(slider);
        item.value = slider.normalizedValue();
        // A slider shows as pressed for the whole drag, a button for one frame.
        item.pressed = dragging_.get() == &slider;
        break;
      }
      default: continue;
    }
    item.rect = layout.rect;
    // Focus is shown as hover, so the focused control and the one under the pointer can both be
    // marked. The test looks at the rectangle alone, so an element covered by another is marked
    // too.
    item.hovered = layout.rect.Contains(pointer) || c.InstanceId() == focus_.focused();
    drawList_.push_back(std::move(item));
  }
}

}  // namespace engine
