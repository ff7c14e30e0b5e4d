/*
 * Moves a menu focus in answer to key and button presses. On a press it walks both scenes afresh,
 * groups the usable controls by panel, and works with the last group that has one. The only state
 * kept between frames is focused_, which is checked against that group before use. Moves are
 * handled before the click, and a move of the focus ends the run.
 */
#include "engine/ui/FocusNavigation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

struct Target {
  Component* control;
  Rect rect;
};

// A panel with the usable controls that have it as their nearest enabled panel.
struct Group {
  const Panel* panel;
  std::vector<Target> targets;
};

// Tests the component's own state only; inactive objects are already left out by Collect.
bool Selectable(const Component& c) {
  if (!c.enabled()) return false;
  if (auto* b = dynamic_cast<const Button*>(&c)) return b->interactable;
  if (auto* s = dynamic_cast<const Slider*>(&c)) return s->interactable;
  return false;
}

// Controls grouped by the nearest shown Panel above them, groups in drawing order.
void Collect(const GameObject& object, const Panel* panel, const Vec2& screen, std::vector<Group>& groups) {
  // Returning here skips the children too, so hiding an object takes its whole subtree out of the
  // navigation.
  if (!object.activeSelf() || object.pendingDestroy()) return;
  for (const auto& c : object.components())
    if (auto* p = dynamic_cast<const Panel*>(c.get()); p && p->enabled()) {
      // The parameter is this call's own copy, so the new panel holds for this object and its
      // descendants but not for its siblings.
      panel = p;
      groups.push_back({p, {}});
    }
  // A second loop, so that a control on the panel's own object joins that panel whatever the order
  // of the components.
  for (const auto& c : object.components()) {
    if (!panel || !Selectable(*c)) continue;
    // The group is there to be found, since a panel is pushed before it is passed down. Searching
    // from the back reaches the newest groups first.
    auto group = std::find_if(groups.rbegin(), groups.rend(), [&](const Group& g) { return g.panel == panel; });
    group->targets.push_back({c.get(), LayoutOf(object, screen).rect});
  }
  for (const GameObject* child : object.ChildObjects()) Collect(*child, panel, screen, groups);
}

bool AnyDown(const Input& input, const char* key, const char* pad) {
  const auto& keys = input.keysDown();
  const auto& buttons = input.gamepadButtonsDown();
  return std::find(keys.begin(), keys.end(), key) != keys.end() ||
         std::find(buttons.begin(), buttons.end(), pad) != buttons.end();
}

}  // namespace

uint64_t FocusNavigation::focused() const { return focused_ ? focused_->InstanceId() : 0; }

void FocusNavigation::Run(World& world, const Input& input, const Vec2& screen) {
  // The focus moves only when a key or a gamepad button goes down, so the controls are
  // gathered then and not in every frame.
  if (input.keysDown().empty() && input.gamepadButtonsDown().empty()) return;
  std::vector<Group> groups;
  // The active scene comes second, so its panels count as above those of the persistent scene.
  for (Scene* scene : {&world.persistentScene(), &world.activeScene()})
    for (const Transform* root : scene->roots()) Collect(root->gameObject(), nullptr, screen, groups);
  // A panel with no usable control, such as a plain backdrop, must not take the focus from the one
  // beneath it.
  std::erase_if(groups, [](const Group& g) { return g.targets.empty(); });
  if (groups.empty()) {
    focused_.Reset();
    return;
  }
  const std::vector<Target>& targets = groups.back().targets;
  auto current = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.control == focused_.get(); });
  // A focus outside the top group is dropped. From here on, a set focus means that current points
  // at a real target.
  if (current == targets.end()) focused_.Reset();

  const struct {
    Vec2 direction;
    bool down;
  } moves[] = {{{0, -1}, AnyDown(input, "Up", "DPad Up")},
               {{0, 1}, AnyDown(input, "Down", "DPad Down")},
               {{-1, 0}, AnyDown(input, "Left", "DPad Left")},
               {{1, 0}, AnyDown(input, "Right", "DPad Right")}};
  for (const auto& move : moves) {
    if (!move.down) continue;
    // The first direction pressed lands on the group's first control, whichever way it points.
    if (!focused_) {
      focused_ = Ref<Component>(targets.front().control);
      return;
    }
    // On a slider from 0 to 10, Right adds 0.5. The loop goes on afterwards, so another key of the
    // same frame still counts.
    if (auto* slider = dynamic_cast<Slider*>(focused_.get()); slider && move.direction.x != 0) {
      slider->SetValue(slider->value() + move.direction.x * (slider->maxValue - slider->minValue) / kSliderSteps);
      continue;
    }
    // The nearest control that way, a step across costing twice a step along; those
    // within 45 degrees of the way pressed come first.
    const Vec2 from = current->rect.center();
    const Target* best = nullptr;
    float bestScore = 0;
    bool bestInCone = false;
    for (const Target& t : targets) {
      const Vec2 d = t.rect.center() - from;
      const float along = glm::dot(d, move.direction);
      // A target must lie at least one pixel ahead, which also rules out the focused control
      // itself, at distance 0.
      if (along < 1) continue;
      const float across = std::abs(d.x * move.direction.y - d.y * move.direction.x);
      const float score = along + 2 * across;
      const bool inCone = across <= along;
      // Pressing Right, a control at (100, 30) scores 160 within the cone and one at (40, 50)
      // scores 140 outside it. The first wins, as the score decides only between two on the same
      // side of the cone.
      if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
        best = &t;
        bestScore = score;
        bestInCone = inCone;
      }
    }
    if (best) focused_ = Ref<Component>(best->control);
    // Ends the run even when nothing lies that way, so one frame makes one move at most and a
    // Return pressed with it does not click.
    return;
  }
  if (auto* button = dynamic_cast<Button*>(focused_.get()); button && AnyDown(input, "Return", "A")) button->Click();
}

}  // namespace engine
