/*
 * Converts between the JSON form of the input settings and the structs, checking each value it
 * recognises on the way in. Reading starts from the defaults and walks the sections through Keys,
 * which hands known keys to a reader and collects the rest by path. A bad value or control name
 * throws FieldError from whatever depth it is found, so the caller gets complete settings or none.
 * Writing produces the same layout, including the empty objects that reading insists on.
 */
#include "engine/input/InputSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Controls.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/ShortJson.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// `where` is the dotted path to the value, so a message begins like "gamepad.deadZone: must lie
// in".
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw FieldError(where + ": " + what); }

std::string Shown(const Json& j) { return ShortJson(j, 40); }

// Hands back the same reference, so the check can sit inside a loop header. A null is refused too:
// a section that is present must be an object.
const Json& Object(const Json& j, const std::string& where) {
  if (!j.is_object()) Fail(where, "expected an object, got " + Shown(j));
  return j;
}

// Strict about type: 0, 1 and "true" are refused.
bool Bool(const Json& j, const std::string& where) {
  if (!j.is_boolean()) Fail(where, "expected true or false, got " + Shown(j));
  return j.get<bool>();
}

float Number(const Json& j, const std::string& where, float min, float max) {
  if (!j.is_number()) Fail(where, "expected a number, got " + Shown(j));
  const float v = j.get<float>();
  // Both limits are allowed, and the negated form also refuses NaN, for which every comparison is
  // false. The test is made on the float, so 0.95 in the file equals a limit of 0.95f and passes.
  if (!(v >= min && v <= max)) Fail(where, log::Concat("must lie in ", min, "..", max, ", got ", v));
  return v;
}

using IsDeviceName = bool (*)(std::string_view);

// Keeps the order and any repeats of the list. An empty list is valid and gives no names, but one
// unknown name fails the whole read.
std::vector<std::string> Names(const Json& j, const std::string& where, IsDeviceName known, const char* device) {
  if (!j.is_array()) Fail(where, std::string("expected a list of ") + device + " names, got " + Shown(j));
  std::vector<std::string> out;
  for (const Json& name : j) {
    if (!name.is_string()) Fail(where, std::string("expected a ") + device + " name, got " + Shown(name));
    if (!known(name.get<std::string>())) Fail(where, std::string("unknown ") + device + " \"" + name.get<std::string>() + "\"");
    out.push_back(name.get<std::string>());
  }
  return out;
}

// Calls `section` for every known key of an object and records the others.
template <class Fn>
void Keys(const Json& j, const std::string& where, std::initializer_list<const char*> known,
          std::vector<std::string>& unknown, Fn section) {
  for (auto& item : Object(j, where).items()) {
    const std::string key = item.key();
    const Json& value = item.value();
    // The top level passes an empty `where`, giving "gamepad"; one level down gives
    // "gamepad.deadZone".
    const std::string path = where.empty() ? key : where + "." + key;
    // The value under an unknown key is never looked at, so nothing in it can fail. `section` sees
    // only names from `known`, which is why the readers can end in a plain else: a name added to a
    // list needs its own branch before that.
    if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end())
      unknown.push_back(path);
    else
      section(key, value, path);
  }
}

// Control names contain spaces, so they are quoted within the path:
// keyboardMouse.bindings."Joystick Move X".
std::string Quoted(const std::string& where, const std::string& control) { return where + ".\"" + control + "\""; }

void ReadKeyboardMouse(const Json& j, const std::string& where, KeyboardMouseSettings& out,
                       std::vector<std::string>& unknown) {
  Keys(j, where, {"sensitivity", "bindings"}, unknown, [&](const std::string& key, const Json& v, const std::string& path) {
    if (key == "sensitivity") {
      out.sensitivity = Number(v, path, 0, 1000);
      return;
    }
    // Axes and buttons share this object and are told apart by control name. Each entry replaces
    // that control's whole list; controls not mentioned keep their defaults.
    for (auto& [control, binding] : Object(v, path).items()) {
      const std::string at = Quoted(path, control);
      if (controls::IsMoveAxis(control)) {
        // Starts empty, not from the defaults: naming only "negative" for "Joystick Move X" leaves
        // its positive side without "D" and "Right".
        KeyAxis axis;
        Keys(binding, at, {"negative", "positive"}, unknown, [&](const std::string& side, const Json& keys, const std::string& p) {
          (side == "negative" ? axis.negative : axis.positive) = Names(keys, p, controls::IsKey, "key");
        });
        out.axes[control] = std::move(axis);
      } else if (controls::IsButton(control)) {
        out.buttons[control] = Names(binding, at, controls::IsKey, "key");
      } else {
        // Unlike an unknown key, an unknown control is an error, and the path in it is that of the
        // bindings object.
        Fail(path, "unknown control \"" + control + "\"");
      }
    }
  });
}

void ReadGamepad(const Json& j, const std::string& where, GamepadSettings& out, std::vector<std::string>& unknown) {
  Keys(j, where, {"sensitivity", "deadZone", "bindings"}, unknown, [&](const std::string& key, const Json& v, const std::string& path) {
    if (key == "sensitivity") {
      out.sensitivity = Number(v, path, 0, 1000);
    } else if (key == "deadZone") {
      // At the upper limit, the outer 0.05 of the stick's travel is still left to rescale to 0..1.
      out.deadZone = Number(v, path, 0, 0.95f);
    } else {
      for (auto& [control, binding] : Object(v, path).items()) {
        // Only buttons can be bound here; a move axis such as "Joystick Move X" fails as unknown.
        if (!controls::IsButton(control)) Fail(path, "unknown control \"" + control + "\"");
        out.buttons[control] = Names(binding, Quoted(path, control), controls::IsGamepadButton, "gamepad button");
      }
    }
  });
}

Rect ReadFraction(const Json& j, const std::string& where) {
  // The type is tested first, so size() counts list elements. Exactly four are needed, as the loop
  // below indexes them without further checks.
  if (!j.is_array() || j.size() != 4) Fail(where, "expected [x, y, width, height] in fractions of the screen, got " + Shown(j));
  float v[4];
  for (size_t i = 0; i < 4; ++i) v[i] = Number(j[i], where, 0, 1);
  return {v[0], v[1], v[2], v[3]};
}

void ReadTouch(const Json& j, const std::string& where, TouchSettings& out, std::vector<std::string>& unknown) {
  Keys(j, where, {"sensitivity", "stickRadius", "buttons"}, unknown, [&](const std::string& key, const Json& v, const std::string& path) {
    if (key == "sensitivity") {
      out.sensitivity = Number(v, path, 0, 1000);
    } else if (key == "stickRadius") {
      // 0 has to stay allowed, since it asks for a radius sized for the screen.
      out.stickRadius = Number(v, path, 0, 10000);
    } else {
      for (auto& [control, rect] : Object(v, path).items()) {
        if (!controls::IsButton(control)) Fail(path, "unknown control \"" + control + "\"");
        out.buttons[control] = ReadFraction(rect, Quoted(path, control));
      }
    }
  });
}

}  // namespace

InputSettings ParseInputSettings(const Json& file, std::vector<std::string>& unknownKeys) {
  // Checked here and not left to Object, whose message would start with a bare ": " because the
  // top has no path.
  if (!file.is_object()) throw FieldError("expected an object at the top, got " + Shown(file));
  InputSettings out;
  Keys(file, "", {"invertY", "keyboardMouse", "gamepad", "touch"}, unknownKeys,
       [&](const std::string& key, const Json& v, const std::string& path) {
         if (key == "invertY") out.invertY = Bool(v, path);
         else if (key == "keyboardMouse") ReadKeyboardMouse(v, path, out.keyboardMouse, unknownKeys);
         else if (key == "gamepad") ReadGamepad(v, path, out.gamepad, unknownKeys);
         else ReadTouch(v, path, out.touch, unknownKeys);
       });
  return out;
}

Json InputSettingsToJson(const InputSettings& settings) {
  // An explicit object, because a default Json is null: with no bindings it would be written as
  // null, which Object refuses on the next load.
  Json keyboard = Json::object();
  for (const auto& [axis, keys] : settings.keyboardMouse.axes)
    keyboard[axis] = {{"negative", keys.negative}, {"positive", keys.positive}};
  for (const auto& [control, keys] : settings.keyboardMouse.buttons) keyboard[control] = keys;
  // Explicit for the same reason, and needed even for the defaults, which place no touch buttons
  // by hand.
  Json buttons = Json::object();
  // Four bare numbers become a list in the order ReadFraction expects, while the braces of name
  // and value pairs below become objects.
  for (const auto& [control, r] : settings.touch.buttons) buttons[control] = {r.x, r.y, r.width, r.height};
  return {{"invertY", settings.invertY},
          {"keyboardMouse", {{"sensitivity", settings.keyboardMouse.sensitivity}, {"bindings", keyboard}}},
          {"gamepad",
           {{"sensitivity", settings.gamepad.sensitivity},
            {"deadZone", settings.gamepad.deadZone},
            {"bindings", settings.gamepad.buttons}}},
          {"touch",
           {{"sensitivity", settings.touch.sensitivity}, {"stickRadius", settings.touch.stickRadius}, {"buttons", buttons}}}};
}

}  // namespace engine
