#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Controls.h"
#include "engine/platform/AppServices.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

Input::Input(World& world) : world_(world) { LoadSettings(); }

void Input::SetLookScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) options_.lookScale = scale;
}

void Input::SetSettings(const InputSettings& settings) {
  settings_ = settings;
  for (InputSource* source : Sources()) source->Configure(settings_);
}

void Input::LoadSettings() {
  const std::string where = world_.Get<AppServices>().DataFile(kSettingsFile).string();
  InputSettings settings;
  if (world_.Get<AppServices>().FileExists(kSettingsFile)) {
    std::vector<std::string> unknown;
    try {
      const auto text = world_.Get<AppServices>().ReadText(kSettingsFile);
      if (!text) throw FieldError("the file cannot be read");
      nlohmann::json file;
      try {
        file = nlohmann::json::parse(*text);
      } catch (const nlohmann::json::parse_error& e) {
        const std::string what = e.what();
        throw FieldError("not valid JSON: " + what.substr(what.find(']') + 2));
      }
      settings = ParseInputSettings(file, unknown);
      if (!unknown.empty()) {
        std::string keys;
        for (const auto& key : unknown) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        world_.log().Warning("input settings \"", where, "\": unknown keys ignored: ", keys);
      }
    } catch (const FieldError& e) {
      world_.log().Error("input settings \"", where, "\": ", e.what(), "; using the default controls");
      settings = InputSettings{};
    }
  }
  SetSettings(settings);
}

bool Input::SaveSettings() {
  // A failed write is logged by AppServices; the bindings still hold until the game closes.
  return world_.Get<AppServices>().WriteText(kSettingsFile, InputSettingsToJson(settings_).dump(2) + "\n");
}

void Input::ResetSettings() {
  SetSettings(InputSettings{});
  SaveSettings();
}

void Input::SetPlayerOptions(const PlayerInputOptions& options) {
  options_ = options;
  touch_.SetLayoutOptions(options.touch);
}

void Input::Run(Phase phase) {
  if (phase != Phase::Input) return;
  InputFrame frame;
  frame.seconds = world_.time().unscaledDeltaTime();
  for (InputSource* source : Sources()) source->Sample(frame);
  for (auto& [axis, value] : frame.axes)
    if (!controls::IsLookAxis(axis)) value = std::clamp(value, -1.0f, 1.0f);
  if (sampled_) sampled_(frame);
  for (auto& [axis, value] : frame.axes)
    if (controls::IsLookAxis(axis))
      value *= options_.lookScale * (options_.invertLook && axis == controls::kLookY ? -1.0f : 1.0f);
  keysDown_ = std::move(frame.keysDown);
  gamepadDown_ = std::move(frame.gamepadDown);
  axes_ = std::move(frame.axes);
  held_ = std::move(frame.held);
  down_ = std::move(frame.down);
  if (frame.pointer.position) pointerPosition_ = *frame.pointer.position;
  pointerDown_ = frame.pointer.down;
  pointerHeld_ = frame.pointer.held;
}

float Input::GetAxis(const std::string& axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

bool Input::GetButtonDown(const std::string& button) const { return down_.count(button) != 0; }

bool Input::GetButton(const std::string& button) const { return held_.count(button) != 0; }

}  // namespace engine
