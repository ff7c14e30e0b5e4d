/*
 * Registers Hit under the same string that CallCounter::Call puts in its event calls.
 */
#include "engine/reflect/TypeRegistry.h"
#include "tests/ui/UiFixture.h"

namespace engine::testing {

CRYPT_REGISTER_TYPE(CallCounter) { t.Method("Hit", &CallCounter::Hit); }

}  // namespace engine::testing
