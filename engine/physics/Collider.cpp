#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Collider::~Collider() {
  // Normally gone already through OnDisable; this covers a collider deleted while
  // registered. Half destroyed, it cannot be shown to anyone in an exit call.
  if (proxy_)
    if (Physics* physics = world().Find<Physics>()) physics->Remove(*this, false);
}

RigidBody* Collider::attachedRigidBody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (RigidBody* body = t->gameObject().GetComponent<RigidBody>()) return body;
  return nullptr;
}

Vec3 Collider::WorldCenter() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * (center * t.lossyScale());
}

Quat Collider::WorldRotation() const { return transform().rotation(); }

void Collider::ShapeChanged() {
  if (!proxy_) return;
  proxy_->stale = true;
  // A compound child's place and shape are its body's to rebuild.
  if (proxy_->member) proxy_->body->dirty = true;
  proxy_->watch->Queue();
}

void Collider::OnEnable() { world().Get<Physics>().Add(*this); }

void Collider::OnDisable() {
  if (Physics* physics = world().Find<Physics>()) physics->Remove(*this);
}

CRYPT_REGISTER_TYPE(Collider) {
  t.Abstract();
  t.Field("center", &Collider::center);
  t.Field("isTrigger", &Collider::isTrigger);
  t.Field("navigation", &Collider::navigation);
}

}  // namespace engine
