#pragma once
// The navigation of one world (world.Get<Navigation>()): the navmesh of the active scene,
// built with Recast when the scene has loaded from the static colliders marked for
// navigation, nearest-point queries on it, the doorways that can close parts of it, and
// the NavAgents that walk it, advanced in the navigation phase of the frame.
//
// Made after a scene has loaded (by an agent that wakes late, or by a query), it builds
// that scene's mesh at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDoorway.h"
#include "engine/nav/NavSettings.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class World;
struct NavAreaVolume;

class Navigation : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::Navigation};
  explicit Navigation(World& world);
  ~Navigation() override;

  // DebugLines draws nothing unless this is on.
  bool debugDraw = false;
  // Threads that build the navmesh's tiles: 0 for one per hardware thread, and never more.
  // The mesh is the same whatever the number.
  int buildThreads = 0;

  // Builds the scene's navmesh now, in place of the current one. Runs by itself whenever
  // a scene has loaded.
  void Build(Scene& scene);
  bool hasMesh() const { return mesh_ != nullptr; }
  int polygonCount() const;
  // Tiles that hold polygons.
  int tileCount() const;
  // The settings of the last build.
  const NavSettings& settings() const { return settings_; }

  // The nearest point of the navmesh within maxDistance (straight-line distance, every
  // polygon, closed doorways too), or none.
  std::optional<Vec3> SamplePosition(const Vec3& point, float maxDistance) const;

  // The edges of the navmesh polygons, each once; empty unless debugDraw is on.
  std::vector<std::pair<Vec3, Vec3>> DebugLines() const;

  void Run(Phase phase) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;

  // For NavAgent and NavDoorway.
  void AddAgent(NavAgent& agent);
  void RemoveAgent(NavAgent& agent);
  void DoorwayChanged(const NavDoorway& doorway);
  // Counts builds (and unloads), so that an agent knows when to find its place again.
  uint64_t meshVersion() const { return meshVersion_; }
  // Null without a mesh.
  dtNavMeshQuery* query() const;
  // Every polygon but those of closed doorways: what agents walk.
  const dtQueryFilter& walkFilter() const { return *walkFilter_; }
  // Every polygon: where things are.
  const dtQueryFilter& anyFilter() const { return *anyFilter_; }

 private:
  struct Mesh;
  void Clear();
  void MapDoorways(const std::vector<Ref<NavDoorway>>& doorways, const std::vector<NavAreaVolume>& volumes);
  void ApplyDoorway(size_t index);

  World& world_;
  NavSettings settings_;
  // The scene of the last build, until it unloads.
  const Scene* builtFor_ = nullptr;
  std::unique_ptr<Mesh> mesh_;
  std::unique_ptr<dtQueryFilter> walkFilter_;
  std::unique_ptr<dtQueryFilter> anyFilter_;
  std::vector<Ref<NavAgent>> agents_;
  uint64_t meshVersion_ = 0;
};

}  // namespace engine
