#pragma once
// A level played headless from a script to its end, kept as its trace and what it left in
// the preference store, for tests that read a whole run back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/platform/Preferences.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {

struct PlayedRun {
  std::vector<TraceLine> lines;
  int taskCounter = -1;
  float timeScale = -1;

  PlayedRun(const std::string& levels, const std::string& scene, const std::string& script) {
    const auto dir = TempDir("played");
    HarnessOptions options;
    options.levels = levels;
    options.scene = scene;
    options.script = script;
    options.dataDir = dir;
    options.online = true;
    Harness harness(options);
    harness.world().trace().KeepInMemory(true);
    if (const auto failure = harness.Start()) ADD_FAILURE() << failure->message;
    harness.Run();
    lines = harness.world().trace().lines();
    taskCounter = harness.world().Get<Preferences>().GetInt("TaskCounter", -1);
    timeScale = harness.world().time().timeScale();
    std::filesystem::remove_all(dir);
  }
};

}  // namespace engine::testing
