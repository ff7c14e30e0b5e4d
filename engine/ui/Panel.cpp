/*
 * Marks a panel's object as traced on waking and registers its colour.
 */
#include "engine/ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Panel::Awake() { gameObject().SetTraced(true); }

CRYPT_REGISTER_TYPE(Panel) { t.Field("color", &Panel::color); }

}  // namespace engine
