/*
 * Registers the test component's fields and methods under the names that scripts use to set, dump,
 * call and click them, and defines Roll, which logs one draw from the world's random source.
 */
#include "tests/harness/Counter.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Counter::Roll() { world().log().Info("rolled ", world().random().Range(0, 1000000)); }

CRYPT_REGISTER_TYPE(Counter) {
  t.Field("count", &Counter::count);
  t.Field("clicks", &Counter::clicks);
  t.Field("speed", &Counter::speed).Range(0, 10);
  t.Field("offset", &Counter::offset);
  t.Field("label", &Counter::label);
  t.Method("Add", &Counter::Add);
  t.Method("Click", &Counter::Click);
  t.Method("Roll", &Counter::Roll);
}

}  // namespace engine
