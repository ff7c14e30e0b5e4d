/*
 * Turns what four input sources report into one merged snapshot per frame, which the getters then
 * answer from until the next sample. Settings reach the sources through SetSettings alone, whether
 * they come from the constructor's load, a reset or a caller. The player's look options stay apart
 * from those settings and are laid over the merged axes last.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Bindings.h"
#include "engine/input/Controls.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SetAside.h"
#include "engine/reflect/JsonNesting.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

namespace {

// What makes the text unusable as input.json, or "" with `out` read from it.
std::string ParseSettingsText(const std::string& text, InputSettings& out, std::vector<std::string>& unknown) {
  nlohmann::json file;
  try {
    file = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    const std::string what = e.what();
    return "not valid JSON: " + what.substr(what.find(']') + 2);
  }
  if (std::string problem = NestingProblem(file); !problem.empty()) return problem;
  try {
    // Assigned only when the whole file was read, so a throw leaves `out` as the caller passed it.
    out = ParseInputSettings(file, unknown);
  } catch (const FieldError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// The body runs after all members are constructed, so loading can already configure the four
// sources.
Input::Input(World& world) : world_(world) { LoadSettings(); }

void Input::SetLookScale(float scale) {
  if (std::isfinite(scale) && scale >= 0) options_.lookScale = scale;
}

void Input::SetSettings(const InputSettings& settings) {
  settings_ = settings;
  for (InputSource* source : Sources()) source->Configure(settings_);
}

void Input::LoadSettings() {
  const std::filesystem::path file = world_.Get<AppServices>().DataFile(kSettingsFile);
  const std::string where = "input settings \"" + file.string() + "\": ";
  InputSettings settings;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is reported as
  // unreadable, not taken for a missing file. A failed query is not `not_found` either and also
  // goes on to the read.
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    std::string error;
    const std::optional<std::string> text = ReadFile(file, &error);
    std::vector<std::string> unknown;
    if (!text) {
      // It may read again once the cause is gone (a permission, a folder not yet mounted).
      world_.log().Error(where, error, "; using the default controls and leaving the file as it is");
    } else if (const std::string problem = ParseSettingsText(*text, settings, unknown); !problem.empty()) {
      settings = InputSettings{};
      // Out of the way, so that the next start is clean and the player's text is kept.
      std::string why;
      const std::optional<std::filesystem::path> aside = SetAside(file, &why);
      world_.log().Error(where, problem, "; using the default controls",
                         aside ? "; the file is kept as \"" + aside->string() + "\""
                               : "; the file could not be moved aside (" + why + ")");
    } else {
      if (!unknown.empty()) {
        std::string keys;
        for (const auto& key : unknown) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        world_.log().Warning(where, "unknown keys ignored: ", keys);
      }
      for (const std::string& line : KeepBindingRule(settings)) world_.log().Warning(where, line);
    }
  }
  // Reached on every path, with the defaults if nothing usable was read, so the sources are
  // configured in any case.
  SetSettings(settings);
}

bool Input::SaveSettings() {
  // A failed write is logged by AppServices; the bindings still hold until the game closes.
  return world_.Get<AppServices>().WriteText(kSettingsFile, InputSettingsToJson(settings_).dump(2) + "\n");
}

void Input::ResetSettings() {
  // Applied before saving, because SaveSettings writes `settings_`. The player's options are not
  // touched.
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
  // Clamping waits for the full sum, so sources can cancel out: 1 from a key and -0.4 from a stick
  // give 0.6, while 1 and 0.5 give 1.
  for (auto& [axis, value] : frame.axes)
    if (!controls::IsLookAxis(axis)) value = std::clamp(value, -1.0f, 1.0f);
  // Must come before the look options: with lookScale 2, a recorded 3 replays as 6, but a recorded
  // 6 would replay as 12. It also needs the frame before the moves below empty it.
  if (sampled_) sampled_(frame);
  for (auto& [axis, value] : frame.axes)
    if (controls::IsLookAxis(axis))
      value *= options_.lookScale * (options_.invertLook && axis == controls::kLookY ? -1.0f : 1.0f);
  // The old contents are replaced, not merged, which is what ends a press after one frame and
  // returns an unreported axis to 0.
  keysDown_ = std::move(frame.keysDown);
  gamepadDown_ = std::move(frame.gamepadDown);
  axes_ = std::move(frame.axes);
  held_ = std::move(frame.held);
  down_ = std::move(frame.down);
  // The position outlives frames that report none; the two flags do not.
  if (frame.pointer.position) pointerPosition_ = *frame.pointer.position;
  pointerDown_ = frame.pointer.down;
  pointerHeld_ = frame.pointer.held;
}

float Input::GetAxis(const std::string& axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

// Asking does not use up the press: every caller in the frame gets the same answer.
bool Input::GetButtonDown(const std::string& button) const { return down_.count(button) != 0; }

bool Input::GetButton(const std::string& button) const { return held_.count(button) != 0; }

}  // namespace engine
