#pragma once
// A level-configured event: an ordered list of calls on scene objects, invoked as one.
// In a level file: [{ "target": "#bed1.HidePlace", "method": "Interact", "arg": ... }, ...].
// A target "#id" without a type calls the object itself ("SetActive" with a bool).
// A call whose target is gone is skipped.
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Value.h"

namespace engine {

struct MethodInfo;

struct EventCall {
  Ref<Component> component;
  Ref<GameObject> object;  // set when the target is the object itself
  std::string method;
  Value arg;
};

class Event {
 public:
  void Add(EventCall call) { calls_.push_back(std::move(call)); }
  void Invoke() const;
  bool empty() const { return calls_.empty(); }
  const std::vector<EventCall>& calls() const { return calls_; }

 private:
  std::vector<EventCall> calls_;
};

// Reads one call {target?, method, arg?}. Without a target the call goes to `fallback`
// (clip events: the animated object); the method must exist on the target.
EventCall ReadEventCall(const nlohmann::json& j, LoadContext& ctx, GameObject* fallback);
nlohmann::json WriteEventCall(const EventCall& call);

// Whether the call reaches `operation`, a declaration code names by its member
// (TypeRegistry::Operation); never for a call to an object itself, nor for no operation.
bool Reaches(const EventCall& call, const MethodInfo* operation);

// Calls a target-less call on every component of `obj` that has the method.
void SendEventCall(const EventCall& call, GameObject& obj);

// Parses an argument given as text (the console) for an operation taking `kind`.
bool ParseArg(ArgKind kind, const std::string& text, LoadContext& ctx, Value& out, std::string& error);
// Reads an argument given as JSON (level events, clip events, UI buttons).
Value ReadArg(ArgKind kind, const nlohmann::json& j, LoadContext& ctx);

template <> struct FieldCodec<Event> {
  static void Read(const nlohmann::json& j, Event& v, LoadContext& ctx);
  static nlohmann::json Write(const Event& v);
  static bool IsUnset(const Event& v) { return v.empty(); }
  static std::string Name() { return "event (a list of calls)"; }
};

}  // namespace engine
