/*
 * Moves a component between its waking, enabled and disabled states, and hands its sequences and
 * delayed calls to the world's scheduler. Enabling on an active object wakes the component if
 * needed, joins the rosters and then runs OnEnable; disabling leaves the rosters before OnDisable.
 * Whatever reaches the world or the transform goes through gameObject_, which must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Introspection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
Component::BeforeAwake beforeAwake = nullptr;
}  // namespace

Component::~Component() { LeaveRosters(); }

void Component::SetBeforeAwake(BeforeAwake hook) { beforeAwake = hook; }

void Component::RunAwake() {
  // Set before the hook and Awake, so that a SetEnabled call made inside them cannot wake the
  // component again.
  awoken_ = true;
  if (beforeAwake) beforeAwake(*this);
  Awake();
}

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (gameObject_->scene().loading() || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    if (!awoken_) RunAwake();
    // Awake may have changed the flag. If it switched it off, OnEnable is not due; if off and on
    // again, the nested call has already run it.
    if (!enableCalled_ && enabled_) Enable();
  } else if (enableCalled_) {
    Disable();
  }
}

void Component::Enable() {
  enableCalled_ = true;
  World& w = world();
  if (!started_) w.starters().Add(*this);
  if (frameSteps_ & kUpdateStep) w.updaters().Add(*this);
  if (frameSteps_ & kGuiStep) w.guiDrawers().Add(*this);
  JoinSystems();
  OnEnable();
}

void Component::Disable() {
  enableCalled_ = false;
  LeaveRosters();
  OnDisable();
}

// Relies on Remove taking the roster off rosters_, or the loop would not end.
void Component::LeaveRosters() {
  while (!rosters_.empty()) rosters_.back()->Remove(*this);
}

void Component::StartSequence(Sequence sequence) { world().scheduler().Start(*this, std::move(sequence)); }

void Component::StopAllSequences() { world().scheduler().StopAll(*this); }

void Component::Invoke(const std::string& method, float delaySeconds) {
  world().scheduler().Invoke(*this, method, delaySeconds);
}

void Component::InvokeDeclared(std::type_index type, const std::any& operation, float delaySeconds) {
  const std::string_view name = Introspection::OperationName(type, operation);
  if (name.empty()) {
    world().log().Error("delayed call of an operation ", Introspection::TypeName(*this), " does not declare");
    return;
  }
  Invoke(std::string(name), delaySeconds);
}

void Component::CancelInvoke() { world().scheduler().CancelInvokes(*this); }

bool Component::IsInvoking(const std::string& method) const {
  return world().scheduler().IsInvoking(*this, method);
}

}  // namespace engine
