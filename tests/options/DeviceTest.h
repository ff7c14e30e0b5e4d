#pragma once
// A level played through the interface as a player would: a tap, a mouse click, a key, a
// gamepad button, each at the laid-out place of the control it is aimed at.
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LevelTest.h"

namespace game::testing {

class DeviceTest : public engine::testing::LevelTest {
 protected:
  engine::Input& in() { return world->Get<engine::Input>(); }
  engine::Vec2 At(const std::string& id) {
    return engine::LayoutOf(Obj(id), world->Get<engine::UiSystem>().screenSize()).rect.center();
  }
  void Tap(const std::string& id) {
    in().touch().TouchDown(1, At(id));
    Steps(1);
    in().touch().TouchUp(1, At(id));
    Steps(1);
  }
  void Click(const std::string& id) {
    in().keyboardMouse().MouseMoved(At(id), {0, 0});
    in().keyboardMouse().KeyDown("Mouse Left");
    in().keyboardMouse().KeyUp("Mouse Left");
    Steps(2);
  }
  void Key(const std::string& key) {
    in().keyboardMouse().KeyDown(key);
    in().keyboardMouse().KeyUp(key);
    Steps(1);
  }
  void Pad(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      in().gamepad().ButtonDown(button);
      in().gamepad().ButtonUp(button);
      Steps(1);
    }
  }
  engine::Preferences& prefs() { return world->Get<engine::Preferences>(); }
  std::string Label(const std::string& id) { return Get<engine::Text>(id).text; }
};

}  // namespace game::testing
