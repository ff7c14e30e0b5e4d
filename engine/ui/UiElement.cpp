/*
 * Joins elements to one roster keyed by the base type, whatever their kind.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/World.h"

namespace engine {

void UiElement::JoinSystems() { world().RosterOf<UiElement>().Add(*this); }

}  // namespace engine
