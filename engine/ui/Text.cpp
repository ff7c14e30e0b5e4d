/*
 * Registers a text element's fields by name, giving the font size a range of 1 to 500.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(Text) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize).Range(1, 500);
  t.Field("color", &Text::color);
  t.Field("alignment", &Text::alignment);
}

}  // namespace engine
