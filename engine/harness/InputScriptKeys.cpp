#include "engine/harness/InputScriptKeys.h"

#include "engine/core/World.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

std::string NamesProblem(const nlohmann::json& value) {
  if (value.is_string() && !value.get<std::string>().empty()) return "";
  if (value.is_array() && !value.empty()) {
    for (const auto& name : value)
      if (!name.is_string() || name.get<std::string>().empty()) return "expected button names, got " + value.dump();
    return "";
  }
  return "expected a button name or a list of them, got " + value.dump();
}

}  // namespace

void BindInputScriptKeys(World& world, ScriptRunner& script) {
  // Made after the script runner, so that script lines land before input is sampled.
  Input& input = world.Get<Input>();
  UiSystem& ui = world.Get<UiSystem>();

  script.On(
      "axes",
      [&input](const nlohmann::json& value) {
        for (const auto& [axis, v] : value.items()) input.script().SetAxis(axis, v.get<float>());
      },
      [](const nlohmann::json& value) -> std::string {
        if (!value.is_object() || value.empty()) return "expected {\"axis name\": value, ...}, got " + value.dump();
        for (const auto& [axis, v] : value.items())
          if (!v.is_number()) return "axis \"" + axis + "\" needs a number, got " + v.dump();
        return "";
      });

  script.On(
      "press",
      [&input](const nlohmann::json& value) {
        if (value.is_string()) input.script().Press(value.get<std::string>());
        else
          for (const auto& name : value) input.script().Press(name.get<std::string>());
      },
      NamesProblem);

  script.On(
      "gui", [&ui](const nlohmann::json& value) { ui.PressGuiButton(value.get<std::string>()); },
      [](const nlohmann::json& value) -> std::string {
        if (!value.is_string() || value.get<std::string>().empty()) return "expected a button text, got " + value.dump();
        return "";
      });
}

}  // namespace engine
