/*
 * Ties a body to the physics world while it is enabled: enabling adds it, disabling or destroying
 * it takes it out. In between, the proxy links it to the Bullet body that velocity() reads.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

RigidBody::~RigidBody() {
  if (proxy_)
    if (Physics* physics = world().Find<Physics>()) physics->Remove(*this);
}

Vec3 RigidBody::velocity() const { return proxy_ ? ToVec3(proxy_->rigid->getLinearVelocity()) : Vec3(0); }

bool RigidBody::isSimulated() const { return proxy_ && !isKinematic && !carried(); }

bool RigidBody::carried() const {
  const Transform* parent = transform().parent();
  if (!parent) return false;
  // Starts at the parent, so the body's own component does not count. An item under a plain hand
  // is carried; put a RigidBody anywhere above that hand and it is not.
  for (const Transform* t = parent; t; t = t->parent())
    if (t->gameObject().GetComponent<RigidBody>()) return false;
  return true;
}

void RigidBody::OnEnable() { world().Get<Physics>().Add(*this); }

void RigidBody::OnFieldsChanged() {
  // Only marks the body; Sync() then has SyncBody() compare mass, gravity and mode with its
  // copies.
  if (proxy_) proxy_->touched = true;
}

void RigidBody::OnDisable() {
  if (Physics* physics = world().Find<Physics>()) physics->Remove(*this);
}

CRYPT_REGISTER_TYPE(RigidBody) {
  t.Field("mass", &RigidBody::mass).Range(1e-4, 1e6);
  t.Field("isKinematic", &RigidBody::isKinematic);
  t.Field("useGravity", &RigidBody::useGravity);
  t.Method("SetKinematic", &RigidBody::SetKinematic);
}

}  // namespace engine
