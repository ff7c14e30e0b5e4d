/*
 * Turns JSON calls into EventCall values, writes them back and runs them. ReadEventCall settles a
 * call up front: it resolves the target, looks the method up there and lets the declared ArgKind
 * decide how the argument is read, so a bad call fails with a FieldError on reading rather than
 * when it is invoked. Event::Invoke then runs a stored list, while SendEventCall runs one call and
 * can broadcast it over an object's components. JSON faults travel as exceptions; ParseArg, which
 * takes text, reports them through its bool and message.
 */
#include "engine/reflect/Event.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatChars.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Operations every object answers when an event targets the object itself.
ArgKind ObjectMethodArg(const std::string& method, bool& known) {
  // The flag is needed because ArgKind::None is also a proper answer, for a method that takes no
  // argument.
  known = true;
  if (method == "SetActive") return ArgKind::Bool;
  known = false;
  return ArgKind::None;
}

}  // namespace

void Event::Invoke() const {
  // A call may change the list's owner (or destroy it); work on a copy.
  const std::vector<EventCall> calls = calls_;
  for (const auto& call : calls) {
    // Each reference is tested just before its own call, since an earlier call in the list may
    // have destroyed the target.
    if (call.object) {
      if (call.method == "SetActive") call.object->SetActive(ValueAs<bool>(call.arg));
      continue;
    }
    if (Component* c = call.component.get()) TypeRegistry::Get().Call(*c, call.method, call.arg);
  }
}

Value ReadArg(ArgKind kind, const nlohmann::json& j, LoadContext& ctx) {
  switch (kind) {
    case ArgKind::None:
      return {};
    case ArgKind::Bool:
      if (!j.is_boolean()) detail::Expected("true or false", j);
      return j.get<bool>();
    case ArgKind::Int:
      if (!j.is_number_integer()) detail::Expected("a whole number", j);
      return FitWhole<int>(j, "an int");
    case ArgKind::Float:
      if (!j.is_number()) detail::Expected("a number", j);
      return FitFloat(j);
    case ArgKind::String:
      if (!j.is_string()) detail::Expected("a text", j);
      return j.get<std::string>();
    case ArgKind::Object:
      if (j.is_null()) return Ref<GameObject>();
      // The null typePart makes ResolveObject refuse "#id.Type": an argument can name an object
      // but not one of its components.
      return Ref<GameObject>(detail::ResolveObject(j, ctx, nullptr));
  }
  return {};
}

EventCall ReadEventCall(const nlohmann::json& j, LoadContext& ctx, GameObject* fallback) {
  if (!j.is_object()) detail::Expected("a call {\"target\", \"method\", \"arg\"}", j);
  // A misspelt key is an error rather than silently ignored. "time" is let through but not read
  // here.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "method" && key != "arg" && key != "time")
      throw FieldError("unknown key \"" + key + "\" in a call");
  if (!j.contains("method") || !j["method"].is_string()) throw FieldError("a call needs a \"method\" text");
  EventCall call;
  call.method = j["method"].get<std::string>();
  // A missing argument becomes JSON null, so a method taking a bool, number or text fails in
  // ReadArg, one taking an object gets an empty reference, and one taking nothing is unaffected.
  const nlohmann::json arg = j.contains("arg") ? j["arg"] : nlohmann::json();

  if (!j.contains("target")) {
    if (!fallback) throw FieldError("a call needs a \"target\"");
    // Sent to every component of the fallback object that has the method.
    ArgKind kind = ArgKind::None;
    bool found = false;
    // The first component that has the method decides the argument's kind, and the search stops
    // there. Both references in the call stay empty, which is what makes SendEventCall broadcast
    // it.
    for (auto& c : fallback->components())
      if (auto* type = TypeRegistry::Get().Of(*c))
        if (auto* m = type->FindMethod(call.method)) {
          kind = m->arg;
          found = true;
          break;
        }
    if (!found) throw FieldError("no component of \"" + fallback->name() + "\" has an operation \"" + call.method + "\"");
    call.object.Reset();
    call.arg = ReadArg(kind, arg, ctx);
    return call;
  }

  std::string typePart;
  // Passing typePart allows both forms: "#bed1.HidePlace" leaves "HidePlace" in it and goes on to
  // the component branch, while "#bed1" leaves it empty and means the object itself.
  GameObject* obj = detail::ResolveObject(j["target"], ctx, &typePart);
  if (typePart.empty()) {
    bool known = false;
    const ArgKind kind = ObjectMethodArg(call.method, known);
    if (!known) throw FieldError("an object target answers only \"SetActive\", not \"" + call.method + "\"");
    call.object = Ref<GameObject>(obj);
    call.arg = ReadArg(kind, arg, ctx);
    return call;
  }
  Component* c = detail::ResolveComponent(*obj, typePart, typeid(Component));
  const MethodInfo* m = TypeRegistry::Get().Of(*c)->FindMethod(call.method);
  if (!m) throw FieldError(typePart + " has no operation \"" + call.method + "\"");
  call.component = Ref<Component>(c);
  call.arg = ReadArg(m->arg, arg, ctx);
  return call;
}

namespace {
nlohmann::json ArgJson(const Value& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::json {
        using X = std::decay_t<decltype(x)>;
        // No argument and an empty object reference both come out as null; WriteEventCall drops
        // the key for the first, so a written null stands for an empty reference.
        if constexpr (std::is_same_v<X, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<X, Ref<GameObject>>) return detail::RefText(x.get());
        else return x;
      },
      v);
}
}  // namespace

nlohmann::json WriteEventCall(const EventCall& call) {
  nlohmann::json out;
  if (call.object) out["target"] = detail::RefText(call.object.get());
  else if (call.component) {
    // The type name is appended by hand because RefText on a Transform gives just "#id", which
    // ReadEventCall would take as a call on the object itself.
    out["target"] = detail::RefText(&call.component->gameObject()).get<std::string>() + "." +
                    TypeRegistry::Get().TypeName(*call.component);
  }
  out["method"] = call.method;
  if (!std::holds_alternative<std::monostate>(call.arg)) out["arg"] = ArgJson(call.arg);
  return out;
}

bool Reaches(const EventCall& call, const MethodInfo* operation) {
  const Component* c = call.component.get();
  const TypeInfo* type = c ? TypeRegistry::Get().Of(*c) : nullptr;
  // Compares declarations by address, so a method of the same name declared by another type does
  // not match.
  return operation && type && type->FindMethod(call.method) == operation;
}

void SendEventCall(const EventCall& call, GameObject& obj) {
  if (call.object) {
    // A one-call Event keeps the dispatch of object methods in Invoke alone.
    Event e;
    e.Add(call);
    e.Invoke();
    return;
  }
  if (Component* c = call.component.get()) {
    TypeRegistry::Get().Call(*c, call.method, call.arg);
    return;
  }
  TypeRegistry::Get().SendMessage(obj, call.method, call.arg);
}

bool ParseArg(ArgKind kind, const std::string& text, LoadContext& ctx, Value& out, std::string& error) {
  auto parseInt = [&](int& v) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed: "12" passes, while "12x", an empty text and a value too
    // large for an int all fail.
    return ec == std::errc() && p == text.data() + text.size();
  };
  switch (kind) {
    case ArgKind::None:
      if (!text.empty()) {
        error = "this operation takes no argument";
        return false;
      }
      out = {};
      return true;
    case ArgKind::Bool:
      if (text == "true" || text == "1") out = true;
      else if (text == "false" || text == "0") out = false;
      else {
        error = "expected true or false, got \"" + text + "\"";
        return false;
      }
      return true;
    case ArgKind::Int: {
      int v = 0;
      if (!parseInt(v)) {
        error = "expected a whole number, got \"" + text + "\"";
        return false;
      }
      out = v;
      return true;
    }
    case ArgKind::Float: {
      float v = 0;
      auto [p, ec] = FloatFromChars(text.data(), text.data() + text.size(), v);
      // Beyond the full-match test, infinities and NaN are refused, in line with the finite floats
      // demanded of JSON.
      if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) {
        error = "expected a finite number, got \"" + text + "\"";
        return false;
      }
      out = v;
      return true;
    }
    case ArgKind::String:
      out = text;
      return true;
    case ArgKind::Object:
      try {
        // The text is wrapped as a JSON string, so "null" is not an empty reference here but a
        // malformed one. The exception is turned into the bool and message that the other kinds
        // return.
        out = Ref<GameObject>(detail::ResolveObject(text, ctx, nullptr));
      } catch (const FieldError& e) {
        error = e.what();
        return false;
      }
      return true;
  }
  return false;
}

void FieldCodec<Event>::Read(const nlohmann::json& j, Event& v, LoadContext& ctx) {
  if (!j.is_array()) detail::Expected(Name(), j);
  // Calls gather in a local Event, so a fault part way through leaves v as it was.
  Event out;
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      out.Add(ReadEventCall(j[i], ctx, nullptr));
    } catch (const FieldError& e) {
      // Prefixes the zero-based position, so a fault in the third entry reads "call 2: ...".
      throw FieldError("call " + std::to_string(i) + ": " + e.what());
    }
  }
  v = std::move(out);
}

nlohmann::json FieldCodec<Event>::Write(const Event& v) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& call : v.calls()) out.push_back(WriteEventCall(call));
  return out;
}

}  // namespace engine
