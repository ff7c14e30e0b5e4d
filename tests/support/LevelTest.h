#pragma once
// A test that plays a fixture level in process: the level loaded as the active scene of a
// test world, objects and components found by level id, script input, trace counts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/level/LevelLoader.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {

class LevelTest : public ::testing::Test {
 protected:
  TestWorld world;

  void Load(const std::string& scene, const std::string& file) {
    world->scenes().LoadNow(SceneEntry{scene, [file](Scene& s) { LoadLevelFile(s, file); }});
  }

  GameObject& Obj(const std::string& id) {
    GameObject* obj = world->activeScene().FindByLevelId(id);
    if (!obj) throw std::runtime_error("no object " + id);
    return *obj;
  }
  template <class T> T& Get(const std::string& id) {
    T* c = Obj(id).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + id);
    return *c;
  }
  ScriptInputSource& input() { return world->Get<Input>().script(); }
  void Steps(int n) { world.Steps(n); }
  // Presses a button for one frame and runs that frame.
  void Press(const std::string& button) {
    input().Press(button);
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
  // Trace lines of a kind whose field `key` equals `value`.
  size_t Count(const std::string& kind, const std::string& key, const std::string& value) {
    size_t n = 0;
    for (const auto& line : world->trace().Of(kind))
      if (line.value(key, "") == value) ++n;
    return n;
  }
};

}  // namespace engine::testing
