#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/Numbers.h"
#include "engine/reflect/SettingsSections.h"

namespace engine {

namespace {

// A long frame is simulated up to this many steps; the rest of its time is dropped, so that
// a slow device sees slow motion rather than a spiral of ever longer frames.
constexpr int kMaxStepsPerFrame = 8;
const Vec3 kDefaultGravity(0, -9.81f, 0);
// A hundred times the earth's, each way: beyond it a step of the character or a falling
// body leaves the level in a frame.
constexpr double kMaxGravity = 1000;

// Why a gravity value does not fit; empty when it does.
std::string GravityFault(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 3 ||
      !std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); }))
    return "expected [x, y, z], got " + value.dump();
  for (const auto& v : value)
    if (!(std::fabs(v.get<double>()) <= kMaxGravity))
      return NumberText(v.get<double>()) + " is outside " + NumberText(-kMaxGravity) + ".." + NumberText(kMaxGravity);
  return "";
}

void CheckPhysicsSettings(const nlohmann::json& section) {
  if (!section.is_object()) throw SettingError("", "expected an object of settings, got " + section.dump());
  for (const auto& [key, value] : section.items()) {
    if (key != "gravity") throw SettingError(key, "unknown setting");
    if (std::string fault = GravityFault(value); !fault.empty()) throw SettingError(key, fault);
  }
}

}  // namespace

CRYPT_REGISTER_SETTINGS_SECTION("physics", CheckPhysicsSettings);

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  const ObjectTag* tag = TagOf(object);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider->collider;
  if (!tag->body || tag->body->members.empty()) return nullptr;
  const auto& members = tag->body->members;
  // Bullet's look-ahead contacts against fast bodies name no child; the first stands for the body.
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= members.size()) return members.front()->collider;
  return members[static_cast<size_t>(childIndex)]->collider;
}

Physics::Physics(World& world) : world_(world) {
  layerMasks_.fill(0xFFFFFFFFu);
  bullet_ = std::make_unique<BulletWorld>(layerMasks_);
  SetGravity(kDefaultGravity);
  bullet_->world.beforeSolve = [this] { SampleContacts(); };
}

Physics::~Physics() {
  // Normally every collider has left with its scene; cut the links of any still here.
  for (auto& [transform, watch] : watches_) watch->transform->SetListener(nullptr);
  for (auto& p : colliders_) p->collider->proxy_ = nullptr;
  for (auto& b : bodies_) b->body->proxy_ = nullptr;
  bullet_.reset();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (ignore) {
    layerMasks_[ua] &= ~(1u << b);
    layerMasks_[ub] &= ~(1u << a);
  } else {
    layerMasks_[ua] |= 1u << b;
    layerMasks_[ub] |= 1u << a;
  }
  // Bullet judges pairs as they form; let every object form its pairs again.
  for (auto& p : colliders_) Detach(*p);
  for (auto& b : bodies_) {
    RemoveFromWorld(*b);
    b->dirty = true;
  }
  syncAll_ = true;
}

bool Physics::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (layerMasks_[static_cast<size_t>(a)] >> b) & 1u;
}

Vec3 Physics::gravity() const { return ToVec3(bullet_->world.getGravity()); }

void Physics::SetGravity(const Vec3& gravity) { bullet_->world.setGravity(ToBullet(gravity)); }

void Physics::OnSceneLoaded(Scene& scene) {
  settingsRead_ = true;
  Vec3 gravity = kDefaultGravity;
  const nlohmann::json* section = scene.settings().contains("physics") ? &scene.settings()["physics"] : nullptr;
  const std::string where = "physics: scene \"" + scene.name() + "\"";
  if (section && !section->is_object()) {
    world_.log().Error(where, ": settings.physics must be an object; the defaults hold");
    section = nullptr;
  }
  if (section)
    for (const auto& [key, value] : section->items()) {
      if (key != "gravity") {
        world_.log().Error(where, ": unknown setting \"", key, "\"");
      } else if (const std::string fault = GravityFault(value); fault.empty()) {
        gravity = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
      } else {
        world_.log().Error(where, ": gravity: ", fault, "; the default, 9.81 m/s² down, holds");
      }
    }
  SetGravity(gravity);
}

void Physics::Add(Collider& collider) {
  if (collider.proxy_) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->character = dynamic_cast<CharacterCapsule*>(&collider) != nullptr;
  collider.proxy_ = proxy.get();
  proxy->watch = &WatchOf(collider.transform());
  proxy->watch->colliders.push_back(proxy.get());
  proxy->watch->Queue();
  colliders_.push_back(std::move(proxy));
}

void Physics::Remove(Collider& collider, bool notify) {
  ColliderProxy* proxy = collider.proxy_;
  if (!proxy) return;
  Detach(*proxy);
  collider.proxy_ = nullptr;
  std::erase(proxy->watch->colliders, proxy);
  Unwatch(*proxy->watch);
  std::erase_if(colliders_, [&](const auto& p) { return p.get() == proxy; });
  if (notify) {
    EndPairs(collider);
  } else {
    std::erase_if(overlaps_, [&](const auto& e) { return e.second.a == &collider || e.second.b == &collider; });
    std::erase_if(contacts_, [&](const auto& e) { return e.second.a == &collider || e.second.b == &collider; });
  }
}

void Physics::Add(RigidBody& body) {
  if (body.proxy_) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->body = &body;
  proxy->empty = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, proxy->empty.get());
  proxy->rigid = std::make_unique<btRigidBody>(info);
  proxy->rigid->setUserPointer(&proxy->tag);
  body.proxy_ = proxy.get();
  proxy->watch = &WatchOf(body.transform());
  proxy->watch->body = proxy.get();
  bodies_.push_back(std::move(proxy));
  ++structure_;
  syncAll_ = true;
}

void Physics::Remove(RigidBody& body) {
  BodyProxy* proxy = body.proxy_;
  if (!proxy) return;
  RemoveFromWorld(*proxy);
  // Its colliders turn static (or join the body above) at the next update.
  for (auto& p : colliders_)
    if (p->body == proxy) {
      Detach(*p);
      p->body = nullptr;
    }
  body.proxy_ = nullptr;
  proxy->watch->body = nullptr;
  Unwatch(*proxy->watch);
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == proxy; });
  ++structure_;
  syncAll_ = true;
}

TransformWatch& Physics::WatchOf(Transform& transform) {
  std::unique_ptr<TransformWatch>& watch = watches_[&transform];
  if (!watch) {
    watch = std::make_unique<TransformWatch>();
    watch->transform = &transform;
    watch->moved = &moved_;
    transform.SetListener(watch.get());
  }
  return *watch;
}

void Physics::Unwatch(TransformWatch& watch) {
  if (!watch.colliders.empty() || watch.body) return;
  watch.transform->SetListener(nullptr);
  if (watch.queued) std::erase(moved_, &watch);
  watches_.erase(watch.transform);
}

void Physics::Run(Phase phase) {
  if (phase != Phase::Physics) return;
  // Made after its scene had loaded (by a late query), it still reads that scene's settings.
  if (!settingsRead_) OnSceneLoaded(world_.activeScene());
  SyncFrame();
  const float step = world_.time().fixedDeltaTime();
  if (!(step > 0)) return;
  accumulator_ += world_.time().deltaTime();
  // A frame as long as the step counts as one step despite float rounding.
  for (int steps = 0; accumulator_ >= step * 0.999f; ++steps) {
    if (steps == kMaxStepsPerFrame) {
      accumulator_ = 0;
      break;
    }
    accumulator_ -= step;
    Step(step);
  }
}

void Physics::Step(float dt) {
  bullet_->world.stepSimulation(dt, 0, dt);
  WriteBack();
  Sync();
  FinishStep();
}

void Physics::WriteBack() {
  for (auto& proxy : bodies_) {
    BodyProxy& b = *proxy;
    if (!b.dynamic || !b.inWorld) continue;
    const btTransform& pose = b.rigid->getWorldTransform();
    const Quat rotation = ToQuat(pose.getRotation());
    Transform& t = b.body->transform();
    t.SetPositionAndRotation(ToVec3(pose.getOrigin()) - rotation * b.centerOffset, rotation);
    b.stamp = t.changeStamp();
  }
}

void Physics::OnSceneUnloading(Scene& scene) {
  // The scene's objects leave now, quietly; kept objects overlapping them hear their exits.
  unloading_ = &scene;
  std::vector<Ref<Collider>> colliders;
  for (auto& p : colliders_)
    if (&p->collider->gameObject().scene() == &scene) colliders.emplace_back(p->collider);
  std::vector<Ref<RigidBody>> bodies;
  for (auto& b : bodies_)
    if (&b->body->gameObject().scene() == &scene) bodies.emplace_back(b->body);
  for (auto& c : colliders)
    if (c) Remove(*c);
  for (auto& b : bodies)
    if (b) Remove(*b);
  unloading_ = nullptr;
}

}  // namespace engine
