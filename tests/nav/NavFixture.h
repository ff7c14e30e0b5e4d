#pragma once
// Small worlds for the navigation tests: a room with a pillar, two rooms joined by a
// doorway, and agents.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {

inline BoxCollider& AddBox(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size) {
  GameObject& obj = scene.CreateObject(name);
  obj.transform().SetPosition(position);
  auto& box = obj.AddComponent<BoxCollider>();
  box.size = size;
  return box;
}

// A 10 m square room, floor at y = 0, walls 3 m high.
inline void AddRoom(Scene& scene) {
  AddBox(scene, "floor", {0, -0.1f, 0}, {10, 0.2f, 10});
  AddBox(scene, "wallN", {0, 1.5f, 5}, {10.2f, 3, 0.2f});
  AddBox(scene, "wallS", {0, 1.5f, -5}, {10.2f, 3, 0.2f});
  AddBox(scene, "wallE", {5, 1.5f, 0}, {0.2f, 3, 10.2f});
  AddBox(scene, "wallW", {-5, 1.5f, 0}, {0.2f, 3, 10.2f});
}

// The pillar stands on x, z in [-0.5, 0.5].
inline void AddPillar(Scene& scene) { AddBox(scene, "pillar", {0, 1.5f, 0}, {1, 3, 1}); }

// Two rooms, z in [-5, 0] and [0, 5], parted by a wall at z = 0 with a 1.6 m opening at
// x in [-0.8, 0.8], where the doorway is.
inline NavDoorway& AddTwoRoomsWithDoorway(Scene& scene) {
  AddRoom(scene);
  AddBox(scene, "partLeft", {-2.9f, 1.5f, 0}, {4.2f, 3, 0.2f});
  AddBox(scene, "partRight", {2.9f, 1.5f, 0}, {4.2f, 3, 0.2f});
  GameObject& door = scene.CreateObject("doorway");
  auto& doorway = door.AddComponent<NavDoorway>();
  doorway.center = {0, 1, 0};
  doorway.size = {1.6f, 2, 0.6f};
  return doorway;
}

inline NavAgent& AddAgent(Scene& scene, const Vec3& position) {
  GameObject& obj = scene.CreateObject("agent");
  obj.transform().SetPosition(position);
  return obj.AddComponent<NavAgent>();
}

// A world whose active scene the test fills, then builds. Its Navigation is made first,
// while the scene is empty, as the app does.
struct NavWorld : TestWorld {
  NavWorld() { nav(); }
  Scene& scene() { return world->activeScene(); }
  Navigation& nav() { return world->Get<Navigation>(); }
  void Build() { nav().Build(scene()); }
  // Steps until the agent stops with its path done, at most `frames` frames; the frames taken.
  int WalkUntilStopped(NavAgent& agent, int frames = 1200) {
    for (int i = 0; i < frames; ++i) {
      world->Step(1.0f / 60.0f);
      if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
          agent.velocity() == Vec3(0))
        return i + 1;
    }
    return frames;
  }
};

inline Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace engine::testing
