/*
 * Binds the script keys that stand for a player's input, such as "press", "pointer" and "screen",
 * to the world's input and UI systems. Each key gets an action and a check of its value; the
 * actions convert the JSON without testing it, so a check must refuse whatever its action could
 * not convert. A check returns the problem as text, or an empty string. The actions hold
 * references to the two systems and must not run once the world is gone.
 */
#include "engine/harness/InputScriptKeys.h"

#include "engine/core/Printable.h"
#include "engine/core/World.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/input/Controls.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Accepts "Jump" or ["Jump", "Fire"]; refuses an empty text, an empty list and a list with an
// entry that is empty or no string. Names relies on this.
std::string NamesProblem(const nlohmann::json& value) {
  if (value.is_string() && !value.get<std::string>().empty()) return "";
  if (value.is_array() && !value.empty()) {
    for (const auto& name : value)
      if (!name.is_string() || name.get<std::string>().empty()) return "expected button names, got " + value.dump();
    return "";
  }
  return "expected a button name or a list of them, got " + value.dump();
}

// Makes one name a list of one, so the actions can loop in both cases. A value that NamesProblem
// refuses could throw here.
std::vector<std::string> Names(const nlohmann::json& value) {
  if (value.is_string()) return {value.get<std::string>()};
  return value.get<std::vector<std::string>>();
}

// Device names the game has no input for would go down unread: a misspelt key makes a run
// that silently does nothing, so the script is refused at load instead.
template <class Known>
std::string DeviceNamesProblem(const nlohmann::json& value, const char* what, Known known) {
  // The shape comes first, because Names below can only convert a value that has passed it.
  if (std::string problem = NamesProblem(value); !problem.empty()) return problem;
  for (const std::string& name : Names(value))
    if (!known(name)) return std::string("unknown ") + what + " \"" + Excerpt(name) + "\"";
  return "";
}

// The names are matched against the move and look axes, but a number of any size passes: no range
// is applied here.
std::string AxesProblem(const nlohmann::json& value) {
  if (!value.is_object() || value.empty()) return "expected {\"axis name\": value, ...}, got " + value.dump();
  for (const auto& [axis, v] : value.items()) {
    if (!controls::IsMoveAxis(axis) && !controls::IsLookAxis(axis))
      return "unknown axis \"" + Excerpt(axis) + "\" (known: " + controls::kMoveX + ", " + controls::kMoveY + ", " +
             controls::kLookX + ", " + controls::kLookY + ")";
    if (!v.is_number()) return "axis \"" + axis + "\" needs a number, got " + v.dump();
  }
  return "";
}

// `what` completes the message, as in "expected pixels [x, y]". The size is tested before the
// elements are read, and PairOf depends on both tests.
std::string PairProblem(const nlohmann::json& value, const char* what) {
  if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) return "";
  return std::string("expected ") + what + " [x, y], got " + value.dump();
}

// Needs at least one key, in any combination, and refuses unknown ones, so that a misspelt key
// does not go unnoticed.
std::string PointerProblem(const nlohmann::json& value) {
  if (!value.is_object() || value.empty())
    return "expected {\"at\": [x, y], \"down\": true, \"held\": true|false}, got " + value.dump();
  for (const auto& [key, v] : value.items()) {
    if (key == "at") {
      if (std::string problem = PairProblem(v, "pixels"); !problem.empty()) return "\"at\": " + problem;
    } else if (key == "down") {
      // "down" marks a press and has no opposite, so false is refused, and so is the number 1,
      // which does not equal true in JSON. Letting go is written as "held": false.
      if (v != true) return "\"down\": expected true, got " + v.dump();
    } else if (key == "held") {
      if (!v.is_boolean()) return "\"held\": expected true or false, got " + v.dump();
    } else {
      return "unknown key \"" + key + "\" (known: at, down, held)";
    }
  }
  return "";
}

std::string ScreenProblem(const nlohmann::json& value) {
  if (std::string problem = PairProblem(value, "the screen's size in pixels"); !problem.empty()) return problem;
  // Tested on each side separately: [1, 1] passes, [1920, 0.5] does not.
  if (!(value[0].get<double>() >= 1) || !(value[1].get<double>() >= 1))
    return "expected a screen of at least 1 x 1 pixels, got " + value.dump();
  return "";
}

// Only for values that PairProblem has accepted; it reads both elements without looking at their
// number or type.
Vec2 PairOf(const nlohmann::json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

}  // namespace

void BindInputScriptKeys(World& world, ScriptRunner& script) {
  // Made after the script runner, so that script lines land before input is sampled.
  Input& input = world.Get<Input>();
  UiSystem& ui = world.Get<UiSystem>();

  script.On(
      "axes",
      [&input](const nlohmann::json& value) {
        // Touches just the axes that the line names, in one call each.
        for (const auto& [axis, v] : value.items()) input.script().SetAxis(axis, v.get<float>());
      },
      AxesProblem);

  // Only the shape of the names is checked here, not whether a button of that name exists, unlike
  // "keys" and "gamepad" below.
  script.On(
      "press",
      [&input](const nlohmann::json& value) {
        for (const auto& name : Names(value)) input.script().Press(name);
      },
      NamesProblem);

  // A recorded session's buttons: held from a frame until released, going down only where
  // "press" says so.
  script.On(
      "hold",
      [&input](const nlohmann::json& value) {
        for (const auto& name : Names(value)) input.script().Keep(name, true);
      },
      NamesProblem);
  // The counterpart of "hold": the same call with false, for the names given and no others.
  script.On(
      "release",
      [&input](const nlohmann::json& value) {
        for (const auto& name : Names(value)) input.script().Keep(name, false);
      },
      NamesProblem);

  script.On(
      "pointer",
      [&input](const nlohmann::json& value) {
        ScriptInputSource& source = input.script();
        // The move comes before the press, so a line such as {"at": [40, 30], "down": true}
        // presses at the new place and not at the old one.
        if (const auto at = value.find("at"); at != value.end()) source.MovePointer(PairOf(*at));
        // The presence of the key is enough, since PointerProblem lets no value but true through.
        if (value.contains("down")) source.PressPointer();
        if (const auto held = value.find("held"); held != value.end()) source.HoldPointer(held->get<bool>());
      },
      PointerProblem);

  // The names go down together in one call, after each has been checked against the keys the game
  // knows.
  script.On(
      "keys", [&input](const nlohmann::json& value) { input.script().KeysDown(Names(value)); },
      [](const nlohmann::json& value) { return DeviceNamesProblem(value, "key", controls::IsKey); });
  script.On(
      "gamepad", [&input](const nlohmann::json& value) { input.script().GamepadButtonsDown(Names(value)); },
      [](const nlohmann::json& value) { return DeviceNamesProblem(value, "gamepad button", controls::IsGamepadButton); });

  // The window's size, which lays out the interface the pointer clicks.
  script.On(
      "screen",
      [&input, &ui](const nlohmann::json& value) {
        // The interface and the touch input both get the same size; setting only one would leave
        // them working with different screens.
        ui.SetScreenSize(PairOf(value));
        input.touch().SetScreenSize(PairOf(value));
      },
      ScreenProblem);

  // Takes a single text and no list, unlike the button keys above, so it has its own check in
  // place of NamesProblem.
  script.On(
      "gui", [&ui](const nlohmann::json& value) { ui.PressGuiButton(value.get<std::string>()); },
      [](const nlohmann::json& value) -> std::string {
        if (!value.is_string() || value.get<std::string>().empty()) return "expected a button text, got " + value.dump();
        return "";
      });
}

}  // namespace engine
