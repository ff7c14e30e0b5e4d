#pragma once
// A component the interface draws over its object's rectangle: a Panel, Image, Text, Button
// or Slider, each a kind of draw item. While it is enabled on an active object it is in the
// world's roster of UiElements, which the interface walks instead of every object.
#include "engine/core/Component.h"
#include "engine/ui/UiDrawKind.h"

namespace engine {

class UiElement : public Component {
 public:
  UiDrawKind kind() const { return kind_; }

 protected:
  explicit UiElement(UiDrawKind kind) : kind_(kind) {}
  void JoinSystems() override;

 private:
  UiDrawKind kind_;
};

}  // namespace engine
