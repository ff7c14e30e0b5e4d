#pragma once
// A world with a canvas at the reference resolution (one reference pixel is one screen
// pixel) and helpers to place interface objects on it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/TestWorld.h"

namespace engine {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

}  // namespace engine

namespace engine::testing {

// Counts the calls an Event makes to it.
class CallCounter : public Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  EventCall Call() { return {Ref<Component>(this), {}, "Hit", {}}; }
};

struct UiFixture : ::testing::Test {
  TestWorld world;
  UiSystem& ui = world->Get<UiSystem>();
  Input& input = world->Get<Input>();
  GameObject& canvas = MakeCanvas();

  GameObject& MakeCanvas() {
    GameObject& obj = world->activeScene().CreateObject("canvas");
    obj.AddComponent<Canvas>();
    return obj;
  }
  // An object at a rectangle of the canvas: anchored and pivoted at the top-left corner.
  GameObject& Place(const std::string& name, const Rect& r, GameObject* parent = nullptr) {
    GameObject& obj = world->activeScene().CreateObject(name, &(parent ? *parent : canvas).transform());
    auto& rect = obj.AddComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0);
    rect.anchoredPosition = r.position();
    rect.sizeDelta = r.size();
    return obj;
  }
  void Step() { world.Steps(1); }
};

}  // namespace engine::testing
