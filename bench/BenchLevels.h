#pragma once
// Levels the benchmarks make in memory: the sandbox with its stalker copied, and a square
// floor strewn with static boxes. Built as JSON and loaded like any level file, so that a
// benchmark measures the same path as the game.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/PlatformWorld.h"
#include "engine/ui/UiSystem.h"

namespace bench {

using nlohmann::json;

inline const char* kSandbox = CRYPT_SOURCE_DIR "/levels/sandbox.json";
inline const char* kCryptLevel = CRYPT_SOURCE_DIR "/levels/crypt_level.json";
inline const char* kLevels = CRYPT_SOURCE_DIR "/levels";

inline json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The sandbox with `stalkers` stalkers, each a copy of the level's own (its body objects
// too, ids suffixed), all starting where it does and walking its patrol.
inline json SandboxWithStalkers(int stalkers) {
  json level = ReadJson(kSandbox);
  json& objects = level["objects"];
  // The stalker's objects: "enemy" and everything parented under it, in file order.
  std::vector<json> body;
  std::set<std::string> ids{"enemy"};
  for (const json& o : objects) {
    const std::string id = o.value("id", "");
    const std::string parent = o.value("parent", "");
    if (id == "enemy" || (parent.size() > 1 && ids.count(parent.substr(1)))) {
      ids.insert(id);
      body.push_back(o);
    }
  }
  for (int k = 1; k < stalkers; ++k) {
    const std::string suffix = "_" + std::to_string(k);
    for (const json& o : body) {
      std::string text = o.dump();
      // Every "#id" and "id" of the stalker's own objects gets the copy's suffix; the
      // longest ids first, so that "enemyArmL" is not taken for "enemy" + "ArmL".
      std::vector<std::string> sorted(ids.begin(), ids.end());
      std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
      json copy = json::parse(text);
      copy["id"] = copy["id"].get<std::string>() + suffix;
      std::function<void(json&)> rename = [&](json& v) {
        if (v.is_string()) {
          const std::string s = v.get<std::string>();
          if (s.size() < 2 || s[0] != '#') return;
          const size_t end = s.find_first_of("./", 1);
          const std::string head = s.substr(1, end == std::string::npos ? std::string::npos : end - 1);
          if (ids.count(head)) v = "#" + head + suffix + (end == std::string::npos ? "" : s.substr(end));
        } else if (v.is_array() || v.is_object()) {
          for (auto& child : v) rename(child);
        }
      };
      for (auto& [key, value] : copy.items())
        if (key != "id") rename(value);
      objects.push_back(std::move(copy));
    }
  }
  return level;
}

// A 100 x 100 m floor with `boxes` static 1 m boxes on it, scattered the same way every
// run, and a few crates that physics moves so that each step has contacts to solve.
inline json FloorWithBoxes(int boxes) {
  json level;
  level["scene"] = "Boxes" + std::to_string(boxes);
  level["settings"] = json::object();
  json objects = json::array();
  objects.push_back({{"id", "floor"},
                     {"position", {0, -0.5, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {100, 1, 100}}}}}});
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < boxes; ++i) {
    const float x = -48 + 96 * next(), z = -48 + 96 * next(), turn = 90 * next();
    objects.push_back({{"id", "box" + std::to_string(i)},
                       {"position", {x, 0.5, z}},
                       {"rotation", {0, turn, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}});
  }
  for (int i = 0; i < 4; ++i)
    objects.push_back({{"id", "crate" + std::to_string(i)},
                       {"position", {-3 + 2 * i, 2 + i, 0.3 * i}},
                       {"components",
                        {{{"type", "BoxCollider"}, {"size", {0.6, 0.6, 0.6}}}, {{"type", "RigidBody"}, {"mass", 5}}}}});
  level["objects"] = std::move(objects);
  return level;
}

// A headless world with a data folder of its own and every system a play frame has.
struct BenchWorld {
  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;

  explicit BenchWorld(const json& level) {
    static int count = 0;
    dir = std::filesystem::temp_directory_path() / ("crypt-bench-" + std::to_string(getpid()) + "-" + std::to_string(count++));
    engine::log::SetStderrLevel(engine::log::Level::Error);
    engine::WorldConfig config;
    config.app.dataDir = dir;
    config.app.headless = true;
    world = engine::MakeWorld(config);
    // The harness makes the UI system at start; a play frame runs it.
    world->Get<engine::UiSystem>();
    const std::string text = level.dump();
    const std::string name = level.value("scene", "Bench");
    world->scenes().LoadNow(engine::SceneEntry{
        name, [text](engine::Scene& s) { engine::LoadLevel(s, text, "bench level", {.levelsDir = kLevels}); }});
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  ~BenchWorld() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace bench
