// The registry answers the core's questions about components (Introspection.h) from the
// moment the program starts.
#include "engine/core/Introspection.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

// The comma operator turns the Install call into a bool initialiser, so it runs during static
// initialisation. Each lambda looks the registry up only when it is called, so types registered
// later are still found.
[[maybe_unused]] const bool installed = (Introspection::Install({
                                             [](const Component& c) -> std::string_view {
                                               return TypeRegistry::Get().TypeName(c);
                                             },
                                             [](Component& c, const std::string& operation) {
                                               // True also covers an operation refused because the
                                               // component is incomplete; false means its type has
                                               // none by that name.
                                               return TypeRegistry::Get().Call(c, operation, {});
                                             },
                                             [](std::type_index type, const std::any& member) {
                                               // The returned view points into the registry's own
                                               // MethodInfo; an empty view means no match.
                                               const MethodInfo* m = TypeRegistry::Get().OperationOf(type, member);
                                               return m ? std::string_view(m->name) : std::string_view();
                                             },
                                         }),
                                         true);

}  // namespace
}  // namespace engine
