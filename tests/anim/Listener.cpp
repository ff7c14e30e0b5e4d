/*
 * Registers Mark by name, so that clip events can call it.
 */
#include "engine/reflect/TypeRegistry.h"
#include "tests/anim/AnimTest.h"

namespace engine::testing {

CRYPT_REGISTER_TYPE(Listener) { t.Method("Mark", &Listener::Mark); }

}  // namespace engine::testing
