// A ray through the engine against Bullet's own rayTest on the same boxes: the engine's
// part of a query (syncing what moved, layer masks, the start-inside rule) is the difference.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchLevels.h"
#include "engine/physics/Physics.h"

namespace {

using bench::BenchWorld;
using bench::json;

constexpr int kLines = 16;

// Across the floor at knee height, one of kLines parallel lines per call.
btVector3 RayStart(int i) { return btVector3(-49.5f, 0.5f, -45.0f + 6.0f * static_cast<float>(i % kLines)); }
// From x = -49.5 this ends at x = 49.5.
constexpr float kRayLength = 99;

// The level is built and stepped before the timed loop, so the loop holds only the rays and their
// bookkeeping.
void EngineRay(benchmark::State& state, const json& level) {
  BenchWorld w(level);
  w.Steps(2);
  auto& physics = w.world->Get<engine::Physics>();
  int i = 0, hits = 0;
  for (auto _ : state) {
    const btVector3 from = RayStart(i++);
    const auto hit = physics.Raycast({from.x(), from.y(), from.z()}, {1, 0, 0}, kRayLength);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  // Hits per ray, between 0 and 1: 24 hits in 32 iterations give 0.75. BulletRay counts the same
  // way, so the two figures can be compared.
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// The level's static boxes in a bare Bullet collision world.
struct BulletBoxes {
  // Members are built in this order: the dispatcher takes the configuration's address, and the
  // world takes the addresses of all three.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  // Bullet keeps plain pointers to shapes and objects; held through unique_ptr, they stay at one
  // address while the vectors grow.
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  explicit BulletBoxes(const json& level) {
    for (const json& o : level["objects"]) {
      bool isBody = false;
      const json* box = nullptr;
      for (const json& c : o["components"]) {
        if (c["type"] == "RigidBody") isBody = true;
        if (c["type"] == "BoxCollider") box = &c;
      }
      // Decided after all components are seen, since the RigidBody may be listed after the
      // BoxCollider.
      if (isBody || !box) continue;
      const auto size = (*box)["size"];
      // Bullet wants half extents: a size of 4 becomes 2.
      shapes.push_back(std::make_unique<btBoxShape>(
          btVector3(size[0].get<float>(), size[1].get<float>(), size[2].get<float>()) * 0.5f));
      auto object = std::make_unique<btCollisionObject>();
      btTransform pose;
      pose.setIdentity();
      const auto p = o["position"];
      pose.setOrigin(btVector3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
      if (o.contains("rotation"))
        pose.setRotation(btQuaternion(btVector3(0, 1, 0), o["rotation"][1].get<float>() * SIMD_PI / 180));
      // Pose and shape go in before addCollisionObject, which computes the object's bounding box
      // from them.
      object->setWorldTransform(pose);
      object->setCollisionShape(shapes.back().get());
      world.addCollisionObject(object.get());
      objects.push_back(std::move(object));
    }
    world.updateAabbs();
  }
};

void BulletRay(benchmark::State& state, const json& level) {
  BulletBoxes bullet(level);
  int i = 0, hits = 0;
  for (auto _ : state) {
    const btVector3 from = RayStart(i++);
    // A new callback for each ray, because it keeps the closest fraction found; a used one would
    // cut the next ray short.
    btCollisionWorld::ClosestRayResultCallback result(from, from + btVector3(kRayLength, 0, 0));
    bullet.world.rayTest(from, from + btVector3(kRayLength, 0, 0), result);
    hits += result.hasHit() ? 1 : 0;
    benchmark::DoNotOptimize(result.m_closestHitFraction);
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int boxes : {0, 500, 2000, 5000}) {
    const std::string name = "Ray/Boxes/" + std::to_string(boxes);
    const json level = bench::FloorWithBoxes(boxes);
    // Registration only stores the case; it runs after this loop, so the lambda below captures
    // level and name by value.
    benchmark::RegisterBenchmark(name.c_str(), EngineRay, level);
    // The label names the engine case it is the library's own cost of.
    benchmark::RegisterBenchmark((name + "/bullet").c_str(), [level, name](benchmark::State& state) {
      BulletRay(state, level);
      state.SetLabel("baseline of " + name);
    });
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
