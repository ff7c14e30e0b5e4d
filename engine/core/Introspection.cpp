/*
 * Holds one process-wide set of function pointers and forwards each query through it, with a fixed
 * answer where a pointer is null.
 */
#include "engine/core/Introspection.h"

namespace engine {
namespace {

Introspection& Installed() {
  static Introspection hooks;
  return hooks;
}

}  // namespace

// Replaces the whole set, so a hook left null goes back to its fallback.
void Introspection::Install(Introspection hooks) { Installed() = hooks; }

std::string_view Introspection::TypeName(const Component& component) {
  auto* name = Installed().typeName;
  return name ? name(component) : std::string_view("Component");
}

bool Introspection::Call(Component& component, const std::string& operation) {
  auto* call = Installed().call;
  return call && call(component, operation);
}

std::string_view Introspection::OperationName(std::type_index type, const std::any& member) {
  auto* name = Installed().operationName;
  return name ? name(type, member) : std::string_view();
}

}  // namespace engine
