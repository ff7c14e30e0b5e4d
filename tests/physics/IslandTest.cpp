// Bullet's simulation islands worked out from the moving objects alone: the same simulation,
// bit for bit, as Bullet's own walk over every object, while static and moving objects come
// and go and the world's array reorders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BulletWorld.h"

namespace engine::testing {
namespace {

// The same scenery in a world of type `W`, built and changed step by step in the same order.
template <class W> struct Scenery {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  W world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(10, 0.5f, 10)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btBoxShape crateShape{btVector3(0.3f, 0.3f, 0.3f)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* pusher = nullptr;

  Scenery() {
    // As the game's physics has it: only awake objects' bounds are recomputed.
    world.setForceUpdateAllAabbs(false);
    Static(floorShape, {0, -0.5f, 0});
    for (int i = 0; i < 12; ++i) Static(boxShape, {-8.0f + 1.5f * static_cast<float>(i), 0.5f, 6});
    for (int i = 0; i < 3; ++i) Crate({0, 0.3f + 0.61f * static_cast<float>(i), 0});
    Crate({5, 1.5f, 0});
    pusher = Crate({-3, 0.3f, 0}, true);
    for (int i = 0; i < 12; ++i) Static(boxShape, {-8.0f + 1.5f * static_cast<float>(i), 0.5f, -6});
    Crate({5, 4, 0.2f});
  }

  void Static(btCollisionShape& shape, const btVector3& at) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->forceActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    world.updateSingleAabb(object.get());
    statics.push_back(std::move(object));
  }

  btRigidBody* Crate(const btVector3& at, bool kinematic = false) {
    btVector3 inertia(0, 0, 0);
    if (!kinematic) crateShape.calculateLocalInertia(5, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : 5, nullptr, &crateShape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    auto body = std::make_unique<btRigidBody>(info);
    if (kinematic) {
      body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      body->forceActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  void Step(int step) {
    // The pusher drives into the stack; Bullet gives it the velocity of that motion.
    if (step < 90) {
      btTransform pose = pusher->getWorldTransform();
      pose.getOrigin() += btVector3(0.03f, 0, 0);
      pusher->setWorldTransform(pose);
    }
    // An early static goes: the world's last object, a crate, takes its place in the array.
    if (step == 40) world.removeCollisionObject(statics[3].get());
    // The middle crate of the stack goes and comes back above it: the array reorders again.
    if (step == 60) world.removeRigidBody(bodies[1].get());
    if (step == 80) {
      bodies[1]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.1f, 3, 0)));
      world.addRigidBody(bodies[1].get());
    }
    // The bottom crate turns kinematic under the stack, taken out and put back as the game's
    // physics does it, keeping the island it had; then a crate it carries is put back, so
    // that a contact names the kinematic crate first.
    if (step == 100) {
      btRigidBody& crate = *bodies[0];
      world.removeRigidBody(&crate);
      crate.setMassProps(0, btVector3(0, 0, 0));
      crate.setCollisionFlags((crate.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      crate.forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(&crate);
    }
    if (step == 120) world.removeRigidBody(bodies[2].get());
    if (step == 121) world.addRigidBody(bodies[2].get());
    world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
  }

  ~Scenery() {
    for (auto& body : bodies)
      if (body->isInWorld()) world.removeRigidBody(body.get());
    for (auto& object : statics)
      if (object->getBroadphaseHandle()) world.removeCollisionObject(object.get());
  }
};

TEST(Islands, TheStepMatchesBulletsWalkOverEveryObject) {
  Scenery<btDiscreteDynamicsWorld> bullet;
  Scenery<ContactWorld> ours;
  bool slept = false;
  for (int step = 0; step < 400; ++step) {
    bullet.Step(step);
    ours.Step(step);
    for (size_t i = 0; i < bullet.bodies.size(); ++i) {
      const btRigidBody& expected = *bullet.bodies[i];
      const btRigidBody& actual = *ours.bodies[i];
      SCOPED_TRACE("crate " + std::to_string(i) + " after step " + std::to_string(step));
      ASSERT_EQ(actual.getActivationState(), expected.getActivationState());
      ASSERT_EQ(actual.getWorldTransform().getOrigin(), expected.getWorldTransform().getOrigin());
      ASSERT_EQ(actual.getWorldTransform().getBasis(), expected.getWorldTransform().getBasis());
      ASSERT_EQ(actual.getLinearVelocity(), expected.getLinearVelocity());
      slept = slept || expected.getActivationState() == ISLAND_SLEEPING;
    }
  }
  EXPECT_TRUE(slept) << "the scenery comes to rest, so islands also go to sleep";
  EXPECT_GT(bullet.bodies[0]->getWorldTransform().getOrigin().x(), 0.1f) << "the pusher moved the stack";
}

}  // namespace
}  // namespace engine::testing
