#pragma once
// One data folder for a whole fuzzing run, so that no world reads the player's own; only
// errors reach the terminal.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {

struct Sandbox {
  std::filesystem::path dir;
  explicit Sandbox(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) dir = pattern;
    engine::log::SetStderrLevel(engine::log::Level::Error);
  }
  ~Sandbox() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace fuzz
