#include "engine/ui/UiSystem.h"

#include "engine/core/Introspection.h"
#include "engine/core/Log.h"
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

void Visit(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
  if (!object.activeSelf() || object.pendingDestroy()) return;
  visit(object);
  for (const GameObject* child : object.ChildObjects()) Visit(*child, visit);
}

void SlideTo(Slider& slider, const Rect& rect, float pointerX) {
  const float t = rect.width > 0 ? Clamp01((pointerX - rect.x) / rect.width) : 0.0f;
  slider.SetValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), input_(world.Get<Input>()), gui_(world.log()) {}

void UiSystem::OnSceneLoaded(Scene& scene) {
  for (Panel* panel : scene.FindObjectsOfType<Panel>(true)) panel->gameObject().SetTraced(true);
}

void UiSystem::ForEachInterfaceObject(const std::function<void(const GameObject&)>& visit) const {
  for (Scene* scene : {&world_.persistentScene(), &world_.activeScene()})
    for (const Transform* root : scene->roots()) Visit(root->gameObject(), visit);
}

void UiSystem::Run(Phase phase) {
  if (phase != Phase::Gui) return;
  int guiButton = -1;
  std::string guiText;
  ResolvePointer(guiButton, guiText);
  focus_.Run(world_, input_, screen_);
  RunGuiPasses(guiButton, std::move(guiText));
  BuildDrawList();
}

void UiSystem::ResolvePointer(int& guiButton, std::string& guiText) {
  clicked_ = 0;
  const Vec2 pointer = input_.pointerPosition();
  if (input_.pointerDown()) {
    guiButton = gui_.ButtonAt(pointer, guiText);
    if (guiButton < 0) {
      // The last hit in drawing order is the one on top.
      Ref<Component> top;
      ForEachInterfaceObject([&](const GameObject& object) {
        for (const auto& c : object.components()) {
          const bool target = dynamic_cast<Button*>(c.get()) || dynamic_cast<Slider*>(c.get());
          if (target && c->enabled() && LayoutOf(object, screen_).rect.Contains(pointer)) top = Ref<Component>(c.get());
        }
      });
      dragging_.Reset();
      if (auto* button = dynamic_cast<Button*>(top.get())) {
        if (button->interactable) {
          clicked_ = button->InstanceId();
          button->Click();
        }
      } else if (auto* slider = dynamic_cast<Slider*>(top.get())) {
        if (slider->interactable) dragging_ = Ref<Slider>(slider);
      }
    }
  }
  Slider* slider = dragging_.get();
  if (slider && input_.pointerHeld() && slider->interactable && slider->isActiveAndEnabled())
    SlideTo(*slider, LayoutOf(slider->gameObject(), screen_).rect, pointer.x);
  else
    dragging_.Reset();
}

void UiSystem::RunGuiPasses(int guiButton, std::string guiText) {
  gui_.BeginFrame(screen_, input_.pointerPosition(), guiButton, std::move(guiText), std::move(scriptedPresses_));
  scriptedPresses_.clear();
  const Gui::PassScope pass(gui_);
  for (Scene* scene : {&world_.persistentScene(), &world_.activeScene()}) {
    // OnGui may create or destroy objects and components; indices keep the walk valid.
    for (size_t i = 0; i < scene->objects().size(); ++i) {
      GameObject& object = *scene->objects()[i];
      if (object.pendingDestroy() || !object.activeInHierarchy()) continue;
      for (size_t k = 0; k < object.components().size(); ++k) {
        Component& c = *object.components()[k];
        if (!c.enabled() || !c.awoken()) continue;
        gui_.BeginPass();
        c.OnGui();
        const int open = gui_.EndPass();
        const std::string type(Introspection::TypeName(c));
        if (open > 0)
          world_.log().ErrorOnce(nullptr, "unbalanced OnGui of " + type, "OnGui of ", type, " on \"", object.name(),
                                 "\" left ", open, " layout group(s) open");
        if (!object.activeInHierarchy()) break;
      }
    }
  }
  for (const std::string& text : gui_.EndFrame())
    world_.log().Warning("no immediate GUI button \"", text, "\" was drawn to be pressed");
}

void UiSystem::BuildDrawList() {
  drawList_.clear();
  if (viewProjection_)
    for (Scene* scene : {&world_.persistentScene(), &world_.activeScene()}) AddIndicators(*scene);
  ForEachInterfaceObject([this](const GameObject& object) { AddElements(object); });
  drawList_.insert(drawList_.end(), gui_.items().begin(), gui_.items().end());
}

void UiSystem::AddIndicators(Scene& scene) {
  const Rect screen{0, 0, screen_.x, screen_.y};
  for (OffscreenIndicator* indicator : scene.FindObjectsOfType<OffscreenIndicator>()) {
    if (!indicator->enabled()) continue;
    const auto marker = indicator->Compute(*viewProjection_, screen_, indicatorMargin_);
    if (!marker) continue;
    UiDrawItem item;
    item.kind = UiDrawKind::Indicator;
    item.source = indicator->InstanceId();
    item.clip = screen;
    item.color = indicator->color;
    item.sprite = indicator->icon;
    item.position = marker->position;
    item.angle = marker->angle;
    item.onScreen = marker->onScreen;
    const float half = indicatorSize_ * 0.5f;
    item.rect = {marker->position.x - half, marker->position.y - half, indicatorSize_, indicatorSize_};
    drawList_.push_back(std::move(item));
  }
}

void UiSystem::AddElements(const GameObject& object) {
  std::optional<UiLayout> layout;
  const Vec2 pointer = input_.pointerPosition();
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    UiDrawItem item;
    item.source = c->InstanceId();
    item.clip = {0, 0, screen_.x, screen_.y};
    if (auto* panel = dynamic_cast<const Panel*>(c.get())) {
      if (panel->color.a <= 0) continue;
      item.kind = UiDrawKind::Rect;
      item.color = panel->color;
    } else if (auto* image = dynamic_cast<const Image*>(c.get())) {
      item.kind = UiDrawKind::Image;
      item.color = image->color;
      item.sprite = image->sprite;
      item.fillAmount = image->fillAmount();
      item.fillMethod = image->fillMethod;
    } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
      item.kind = UiDrawKind::Text;
      item.color = text->color;
      item.text = text->text;
      item.alignment = text->alignment;
    } else if (auto* button = dynamic_cast<const Button*>(c.get())) {
      item.kind = UiDrawKind::Button;
      item.interactable = button->interactable;
      item.pressed = button->InstanceId() == clicked_;
    } else if (auto* slider = dynamic_cast<const Slider*>(c.get())) {
      item.kind = UiDrawKind::Slider;
      item.interactable = slider->interactable;
      item.value = slider->normalizedValue();
      item.pressed = dragging_.get() == slider;
    } else {
      continue;
    }
    if (!layout) layout = LayoutOf(object, screen_);
    item.rect = layout->rect;
    item.hovered = layout->rect.Contains(pointer) || c->InstanceId() == focus_.focused();
    if (auto* text = dynamic_cast<const Text*>(c.get())) item.fontSize = text->fontSize * layout->scale;
    drawList_.push_back(std::move(item));
  }
}

}  // namespace engine
