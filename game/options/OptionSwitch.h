#pragma once
// A button of the options panel that turns one on-off option (OptionKeys.h) over each time
// it is clicked (its onClick calls "Toggle"), its `label` reading `onText` or `offText`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class OptionSwitch : public engine::Component {
 public:
  std::string key;
  engine::Ref<engine::Text> label;
  std::string onText = "On";
  std::string offText = "Off";

  void Toggle();
  bool isOn() const;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
