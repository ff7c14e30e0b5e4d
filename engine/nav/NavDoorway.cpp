/*
 * Registers the doorway's box and closed state, and tells Navigation when that state changes.
 */
#include "engine/nav/NavDoorway.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(NavDoorway) {
  t.Field("center", &NavDoorway::center);
  t.Field("size", &NavDoorway::size);
  // Writes go through SetClosed, so that a changed value also reaches Navigation.
  t.Property<bool>("closed", [](const NavDoorway& d) { return d.closed(); },
                   [](NavDoorway& d, bool closed) { d.SetClosed(closed); });
  t.Method("SetClosed", &NavDoorway::SetClosed);
  t.Rule([](const NavDoorway& d, LintReport& r) {
    if (d.size.x <= 0 || d.size.y <= 0 || d.size.z <= 0) r.Add("size", "must be positive along every axis");
  });
}

void NavDoorway::SetClosed(bool closed) {
  if (closed == closed_) return;
  // Set before the call below, so that Navigation sees the new state if it asks closed().
  closed_ = closed;
  if (Navigation* nav = world().Find<Navigation>()) nav->DoorwayChanged(*this);
}

}  // namespace engine
