/*
 * Gates clicks on the button's state and registers the same gated Click for callers that go
 * through reflection.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

CRYPT_REGISTER_TYPE(Button) {
  t.Field("interactable", &Button::interactable);
  t.Field("onClick", &Button::onClick);
  t.Method("Click", &Button::Click);
}

}  // namespace engine
