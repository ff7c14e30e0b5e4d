#pragma once
// The stalker's fixture (tests/fixtures/enemy/crypt.json): room 1 (x -10..-2) and room 2
// (x 2..10), z -5..5, joined by a corridor (z -1..1) with a door at x 0. The enemy starts
// in room 1, the player in room 2. The door's side A (x -0.05) faces room 1, side B room 2. Waypoints: wp0 (never a target) and wp1 in room 1, wp2
// and wp3 in room 2. A chest stands in room 1 and a bed in room 2, both at z -3; using
// either hides the player and tells the stalker.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/SceneManager.h"
#include "game/enemy/Enemy.h"
#include "tests/core/TestWorld.h"

namespace game::testing {

inline const char* kCrypt = CRYPT_SOURCE_DIR "/tests/fixtures/enemy/crypt.json";

class Crypt : public ::testing::Test {
 protected:
  engine::testing::TestWorld world;

  void SetUp() override {
    world->scenes().LoadNow(engine::SceneEntry{"EnemyCrypt", [](engine::Scene& s) { engine::LoadLevelFile(s, kCrypt); }});
    ASSERT_NE(world->activeScene().FindByLevelId("enemy"), nullptr) << "the fixture did not load";
    Steps(1);  // start; the player's capsule finds the floor
  }

  engine::GameObject& Obj(const std::string& id) {
    engine::GameObject* obj = world->activeScene().FindByLevelId(id);
    if (!obj) throw std::runtime_error("no object " + id);
    return *obj;
  }
  template <class T> T& Get(const std::string& id) {
    T* c = Obj(id).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + id);
    return *c;
  }
  Enemy& enemy() { return Get<Enemy>("enemy"); }
  PlayerController& player() { return Get<PlayerController>("player"); }
  engine::NavAgent& agent() { return Get<engine::NavAgent>("enemy"); }
  engine::ScriptInputSource& input() { return world->Get<engine::Input>().script(); }
  void Steps(int n) { world.Steps(n); }
  float Seconds(float s) {
    Steps(static_cast<int>(s * 60.0f + 0.5f));
    return s;
  }

  // Places the enemy (on the mesh) facing `yaw` degrees, and the player standing at `at`.
  void PlaceEnemy(const engine::Vec3& at, float yaw) {
    agent().Warp(at);
    Obj("enemy").transform().SetRotation(engine::FromEuler({0, yaw, 0}));
  }
  void PlacePlayer(const engine::Vec3& at) {
    player().transform().SetPosition(at);
    Steps(1);
  }
  // Runs until `done` holds or `frames` have passed; returns whether it held.
  template <class Fn> bool StepUntil(Fn done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Steps(1);
    }
    return done();
  }
  size_t Count(const std::string& kind, const std::string& key, const std::string& value) {
    size_t n = 0;
    for (const auto& line : world->trace().Of(kind))
      if (line.value(key, "") == value) ++n;
    return n;
  }
};

}  // namespace game::testing
