// Trigger enter/exit and contact-begin calls. Bullet's contact points are read after each
// step's collision detection and before its solver, so that a contact's velocities are
// those at the moment of impact. A trigger pair enters once a point goes below zero
// distance and exits when Bullet drops its last point; a solid pair begins touching with
// its first point.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

Vec3 VelocityOf(const ObjectTag& tag) {
  if (tag.role == ObjectTag::Role::Character)
    return static_cast<const CharacterCapsule*>(tag.collider->collider)->velocity();
  if (tag.body) return ToVec3(tag.body->rigid->getLinearVelocity());
  return Vec3(0);
}

// The object a contact is with: the collider's rigid body's, else the collider's own.
GameObject* HitObject(Collider& c) {
  RigidBody* body = c.attachedRigidBody();
  return body ? &body->gameObject() : &c.gameObject();
}

}  // namespace

void Physics::SampleContacts() {
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    if (m.getNumContacts() == 0) continue;
    const ObjectTag* ta = TagOf(m.getBody0());
    const ObjectTag* tb = TagOf(m.getBody1());
    if (!ta || !tb) continue;
    const bool trigger = ta->trigger || tb->trigger;
    if (!trigger && !ta->dynamic && !tb->dynamic) continue;
    int deepest = 0;
    for (int k = 1; k < m.getNumContacts(); ++k)
      if (m.getContactPoint(k).getDistance() < m.getContactPoint(deepest).getDistance()) deepest = k;
    const btManifoldPoint& point = m.getContactPoint(deepest);
    Collider* a = ColliderOf(m.getBody0(), point.m_index0);
    Collider* b = ColliderOf(m.getBody1(), point.m_index1);
    if (!a || !b || a == b) continue;
    const Vec3 at = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    Sample sample{a, b, trigger, point.getDistance(), at, VelocityOf(*ta), VelocityOf(*tb)};
    if (a->InstanceId() > b->InstanceId()) {
      std::swap(sample.a, sample.b);
      std::swap(sample.velocityA, sample.velocityB);
    }
    const PairKey key{sample.a->InstanceId(), sample.b->InstanceId()};
    auto [it, added] = samples_.emplace(key, sample);
    if (!added && sample.distance < it->second.distance) it->second = sample;
  }
}

void Physics::FinishStep() {
  std::vector<Event> events;
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    const auto s = samples_.find(it->first);
    if (s != samples_.end() && s->second.trigger) {
      ++it;
      continue;
    }
    events.push_back({Event::Kind::Exit, it->second.a, it->second.b});
    it = overlaps_.erase(it);
  }
  std::erase_if(contacts_, [&](const auto& e) { return !samples_.contains(e.first); });
  for (const auto& [key, s] : samples_) {
    if (s.trigger) {
      if (s.distance > 0 || overlaps_.contains(key)) continue;
      overlaps_.emplace(key, Pair{s.a, s.b});
      events.push_back({Event::Kind::Enter, s.a, s.b});
    } else if (!contacts_.contains(key)) {
      contacts_.emplace(key, Pair{s.a, s.b});
      events.push_back({Event::Kind::Contact, s.a, s.b, true, s.point, s.velocityA, s.velocityB});
    }
  }
  samples_.clear();
  Deliver(events);
}

void Physics::EndPairs(Collider& collider) {
  std::vector<Event> exits;
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    if (it->second.a != &collider && it->second.b != &collider) {
      ++it;
      continue;
    }
    const Ref<Collider>& other = it->second.a == &collider ? it->second.b : it->second.a;
    exits.push_back({Event::Kind::Exit, other, Ref<Collider>(collider), false});
    it = overlaps_.erase(it);
  }
  std::erase_if(contacts_, [&](const auto& e) { return e.second.a == &collider || e.second.b == &collider; });
  Deliver(exits);
}

template <class Call> void Physics::Notify(Collider& receiver, const Call& call) {
  // Only colliders still in the world hear anything, and none of a scene being unloaded.
  if (!receiver.proxy_ || &receiver.gameObject().scene() == unloading_) return;
  Ref<GameObject> objects[2] = {Ref<GameObject>(receiver.gameObject()), nullptr};
  if (RigidBody* body = receiver.attachedRigidBody(); body && &body->gameObject() != &receiver.gameObject())
    objects[1] = Ref<GameObject>(body->gameObject());
  for (const Ref<GameObject>& ref : objects) {
    GameObject* object = ref.get();
    if (!object) continue;
    // As in most engines, disabled behaviours hear it too, so that one can wake on a touch.
    for (size_t i = 0; i < object->components().size() && object->activeInHierarchy(); ++i) {
      Component& component = *object->components()[i];
      if (component.awoken()) call(component);
    }
  }
}

void Physics::Deliver(const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (!e.a || !e.b) continue;
    Collider& a = *e.a;
    switch (e.kind) {
      case Event::Kind::Enter:
        Notify(a, [&](Component& c) { c.OnTriggerEnter(*e.b); });
        if (e.bothSides && e.b && e.a) Notify(*e.b, [&](Component& c) { c.OnTriggerEnter(*e.a); });
        break;
      case Event::Kind::Exit:
        Notify(a, [&](Component& c) { c.OnTriggerExit(*e.b); });
        if (e.bothSides && e.b && e.a) Notify(*e.b, [&](Component& c) { c.OnTriggerExit(*e.a); });
        break;
      case Event::Kind::Contact: {
        Collider& b = *e.b;
        const Collision toA{&b, HitObject(b), e.velocityA - e.velocityB, e.point};
        const Collision toB{&a, HitObject(a), e.velocityB - e.velocityA, e.point};
        Notify(a, [&](Component& c) { c.OnCollisionEnter(toA); });
        Notify(b, [&](Component& c) { c.OnCollisionEnter(toB); });
        break;
      }
    }
  }
}

}  // namespace engine
