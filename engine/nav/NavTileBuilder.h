#pragma once
// One tile of the navmesh: Recast's voxel pipeline on the part of the world under the tile,
// plus a border around it so that neighbouring tiles agree where they meet, made into
// Detour tile data. Tiles share nothing they write, so any number can be built at once.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// What every tile is built from, worked out once for the whole mesh.
struct NavTileInputs {
  const NavGeometry* geometry = nullptr;
  const std::vector<NavAreaVolume>* areas = nullptr;
  NavSettings settings;
  // The whole world's grid: cell sizes, the agent in voxels, bounds, and the tile and
  // border widths in cells.
  rcConfig config{};
  // The world fits in one tile, which then has no neighbour to agree with: it is built on
  // the world's own grid, without a border.
  bool oneTile = false;
  // Per triangle: walkable floor or not.
  std::vector<unsigned char> triangleAreas;
  // Per collider (as geometry.solidEnds): its bounds across, x and z, min then max.
  std::vector<std::pair<Vec2, Vec2>> solidBounds;
};

struct NavTileDataFree {
  void operator()(unsigned char* data) const;
};

struct NavTile {
  int x = 0, z = 0;
  // Detour tile data, or null where the tile has no walkable floor (or on error).
  std::unique_ptr<unsigned char, NavTileDataFree> data;
  int size = 0;
  int polygons = 0;
  std::string error;
  // Recast's own warnings and errors, logged once every tile is done, in tile order.
  std::vector<std::pair<rcLogCategory, std::string>> messages;
};

void BuildNavTile(const NavTileInputs& in, NavTile& tile);

// What Detour makes a tile's data from: Recast's meshes on the grid `cfg`, every polygon
// flagged `flags`, for the agent of `settings` (tile coordinates left at 0).
dtNavMeshCreateParams DetourTileParams(rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                                       const NavSettings& settings, unsigned short flags);

}  // namespace engine
