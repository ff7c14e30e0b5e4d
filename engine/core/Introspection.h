#pragma once
// What the core asks of the type registry without knowing it: a component's type name
// (for the profiler and messages) and a call of an operation by name (delayed calls). The
// registry installs both at start-up; they are read-only after, like the registry itself.
#include <string>
#include <string_view>

namespace engine {

class Component;

struct Introspection {
  // The registered name of the component's type.
  std::string_view (*typeName)(const Component&) = nullptr;
  // Calls the operation without argument; false when the component has none of that name.
  bool (*call)(Component&, const std::string& operation) = nullptr;

  // Until the registry installs itself, names are "Component" and calls find nothing.
  static void Install(Introspection hooks);
  static std::string_view TypeName(const Component& component);
  static bool Call(Component& component, const std::string& operation);
};

}  // namespace engine
