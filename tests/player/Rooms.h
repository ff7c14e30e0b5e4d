#pragma once
// The player fixture (tests/fixtures/player/rooms.json): a row of stations along +X, each
// with something to use 2-3 m ahead of the player's spot: a two-sided door (x 0), a
// key-locked door (x 5), a door with two padlocks (x 10), a key with a follow-up task
// (x 15), a padlock key (x 17), a relic (x 19), a bed (x 25) and a chest (x 30).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/SceneManager.h"
#include "game/player/PlayerController.h"
#include "tests/core/TestWorld.h"

namespace game::testing {

inline const char* kRooms = CRYPT_SOURCE_DIR "/tests/fixtures/player/rooms.json";

class Rooms : public ::testing::Test {
 protected:
  engine::testing::TestWorld world;

  void SetUp() override {
    world->scenes().LoadNow(engine::SceneEntry{"PlayerRooms", [](engine::Scene& s) { engine::LoadLevelFile(s, kRooms); }});
    ASSERT_NE(world->activeScene().FindByLevelId("player"), nullptr) << "the fixture did not load";
    Steps(2);  // start, and let the capsule settle on the floor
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
  PlayerController& player() { return Get<PlayerController>("player"); }
  engine::ScriptInputSource& input() { return world->Get<engine::Input>().script(); }

  void Steps(int n) { world.Steps(n); }
  // Presses a button for one frame and runs that frame.
  void Press(const std::string& button) {
    input().Press(button);
    Steps(1);
  }
  // Stands the player on the spot in front of station x, looking along +Z (or -Z from
  // behind the stations' far side when `fromBehind`).
  void StandAt(float x, bool fromBehind = false) {
    auto& t = player().transform();
    t.SetPositionAndRotation({x, 1, fromBehind ? 6.0f : 0.0f}, engine::FromEuler({0, fromBehind ? 180.0f : 0.0f, 0}));
    player().cameraTransform->SetLocalRotation(engine::Identity());
    player().clampX = 0;
    Steps(1);
  }
  int TaskCounter() { return world->prefs().GetInt("TaskCounter", 0); }
  // Trace lines of a kind whose field `key` equals `value`.
  size_t Count(const std::string& kind, const std::string& key, const std::string& value) {
    size_t n = 0;
    for (const auto& line : world->trace().Of(kind))
      if (line.value(key, "") == value) ++n;
    return n;
  }
};

}  // namespace game::testing
