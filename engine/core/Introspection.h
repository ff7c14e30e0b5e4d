#pragma once
// What the core asks of the type registry without knowing it: a component's type name
// (for the profiler and messages), a call of an operation by name (delayed calls) and the
// name a type declares for one of its member functions (delayed calls the game names by
// member). The registry installs them at start-up; they are read-only after, like the
// registry itself.
#include <any>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;

struct Introspection {
  // The registered name of the component's type.
  std::string_view (*typeName)(const Component&) = nullptr;
  // Calls the operation without argument; false when the component has none of that name.
  bool (*call)(Component&, const std::string& operation) = nullptr;
  // The declared name of the operation of `type` that calls the member function `member`
  // holds; empty when the type declares none for it.
  std::string_view (*operationName)(std::type_index type, const std::any& member) = nullptr;

  // Until the registry installs itself, names are "Component" and calls find nothing.
  static void Install(Introspection hooks);
  static std::string_view TypeName(const Component& component);
  static bool Call(Component& component, const std::string& operation);
  static std::string_view OperationName(std::type_index type, const std::any& member);
};

}  // namespace engine
