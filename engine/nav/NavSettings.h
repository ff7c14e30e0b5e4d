#pragma once
// The navmesh build settings of a scene: the agent the mesh is made for and the voxel grid
// it is made on, read from the level's "navigation" settings.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"

namespace engine {

struct NavSettings {
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;  // degrees
  float cellSize = 0.1f;
  float cellHeight = 0.05f;
  // The mesh is built in square tiles this wide, metres (whole cells), side by side and in
  // parallel. A crypt fits in one; a larger world gets more.
  float tileSize = 32;
};

// Reads `section` (the scene's settings()["navigation"], or null when it has none). A value
// that is missing keeps its default; a bad one is reported with the scene's name and falls
// back to its default in `log`.
NavSettings ReadNavSettings(const nlohmann::json& section, const std::string& sceneName,
                            Log& log = Log::Process());

}  // namespace engine
