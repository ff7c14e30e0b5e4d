#pragma once
// Recast's voxel pipeline, from world triangles to a tiled Detour navmesh: square tiles of
// settings.tileSize, built side by side on several threads, with the same mesh whatever
// the number of threads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavSettings.h"

class dtNavMesh;

namespace engine {

// Polygon flags: every polygon can be walked; a polygon of a closed doorway is also closed.
inline constexpr unsigned short kNavFlagWalk = 1;
inline constexpr unsigned short kNavFlagClosed = 2;
// Area id of ordinary floor (Recast's walkable area); doorways use ids 1 to 62.
inline constexpr unsigned char kNavAreaFloor = 63;
inline constexpr int kNavDoorwayAreas = 62;

// The colliders' surfaces, each collider a solid of its own.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex, world space
  std::vector<int> triangles;   // three vertex indices per triangle, counter-clockwise from outside
  std::vector<int> solidEnds;   // one past the last triangle of each collider
};

// A prism of the world whose floor gets its own area id: a convex footprint in the xz
// plane between two heights.
struct NavAreaVolume {
  std::vector<Vec2> footprint;  // (x, z), counter-clockwise or clockwise
  float minY = 0;
  float maxY = 0;
  unsigned char area = 1;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The navmesh of `geometry`, or null: with the reason in `error`, or with `error` empty when
// nothing in the geometry is walkable. Tiles are built on up to `threads` threads (0: one per
// hardware thread; never more than there are).
NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const std::vector<NavAreaVolume>& areas,
                        const NavSettings& settings, int threads, std::string& error);

}  // namespace engine
