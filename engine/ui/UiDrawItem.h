#pragma once
// One thing the window draws this frame, in order (later items on top). UiSystem rebuilds
// the list every frame from the scene's interface components and the immediate GUI.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/input/Rect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawKind.h"

namespace engine {

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Rect;
  Rect rect;
  // Draw only inside this: the screen, or an immediate area or scroll view.
  Rect clip;
  Color color;
  // The instance id of the component drawn; 0 for immediate widgets.
  uint64_t source = 0;

  std::shared_ptr<const Sprite> sprite;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;

  std::string text;
  float fontSize = 14;  // screen pixels
  bool bold = false;
  TextAlignment alignment = TextAlignment::Left;

  bool interactable = true;
  // A control inside a shown Panel (a menu, a note, the pause screen), as opposed to one
  // that sits on the play view itself, such as a pause button.
  bool inPanel = false;
  bool hovered = false;
  bool pressed = false;

  float value = 0;

  Vec2 position{0};
  float angle = 0;
  bool onScreen = false;
};

}  // namespace engine
