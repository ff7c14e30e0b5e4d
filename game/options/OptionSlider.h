#pragma once
// A slider of the options panel bound to one option (OptionKeys.h): it shows the stored
// value when the panel opens and stores every change at once; `valueText` shows the value
// as the player reads it (a percentage for volumes, degrees for the field of view, a
// multiple for the rest).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class OptionSlider : public engine::Component {
 public:
  std::string key;
  engine::Ref<engine::Text> valueText;

  void OnEnable() override;
  void Update() override;

 private:
  void Show(float value);
};

}  // namespace game
