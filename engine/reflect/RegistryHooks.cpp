// The registry answers the core's questions about components (Introspection.h) from the
// moment the program starts.
#include "engine/core/Introspection.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

[[maybe_unused]] const bool installed = (Introspection::Install({
                                             [](const Component& c) -> std::string_view {
                                               return TypeRegistry::Get().TypeName(c);
                                             },
                                             [](Component& c, const std::string& operation) {
                                               return TypeRegistry::Get().Call(c, operation, {});
                                             },
                                         }),
                                         true);

}  // namespace
}  // namespace engine
