#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/nav/NavTileBuilder.h"

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Larger grids mean a level far bigger than a crypt, or a stray collider far away.
constexpr long long kMaxGridColumns = 2048LL * 2048LL;
constexpr int kMaxVertsPerPoly = 6;
// A polygon reference holds the tile, the polygon and at least 10 bits of salt in 32 bits.
constexpr unsigned kRefBits = 22;

// Runs work(i) for every i below `count` on `threads` threads (the caller's among them),
// each taking the next index as it finishes one.
void ParallelFor(int count, int threads, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  const auto run = [&] {
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < std::min(threads, count); ++t) pool.emplace_back(run);
  run();
  for (std::thread& t : pool) t.join();
}

int ThreadCount(int asked) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has no threads to start.
  const int hardware = 1;
#else
  const int hardware = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
  return asked > 0 ? std::min(asked, hardware) : hardware;
}

}  // namespace

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const std::vector<NavAreaVolume>& areas,
                        const NavSettings& settings, int threads, std::string& error) {
  error.clear();
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  if (triangleCount == 0) return nullptr;

  NavTileInputs in;
  in.geometry = &geometry;
  in.areas = &areas;
  in.settings = settings;
  rcConfig& cfg = in.config;
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  // The usual Recast tuning, scaled to the cell size.
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // A tile sees this far past its edges, so that erosion and regions agree across them.
  cfg.tileSize = std::max(1, static_cast<int>(std::lround(settings.tileSize / cfg.cs)));
  cfg.borderSize = cfg.walkableRadius + 3;
  rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridColumns) {
    error = log::Concat("the walkable world spans ", cfg.bmax[0] - cfg.bmin[0], " x ", cfg.bmax[2] - cfg.bmin[2],
                        " m, more than ", kMaxGridColumns, " cells of ", cfg.cs, " m");
    return nullptr;
  }
  const int tilesX = (cfg.width + cfg.tileSize - 1) / cfg.tileSize;
  const int tilesZ = (cfg.height + cfg.tileSize - 1) / cfg.tileSize;
  in.oneTile = tilesX == 1 && tilesZ == 1;

  {
    rcContext ctx(false);
    in.triangleAreas.assign(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                            geometry.triangles.data(), triangleCount, in.triangleAreas.data());
  }
  int first = 0;
  for (int end : geometry.solidEnds) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (int t = first * 3; t < end * 3; ++t) {
      const float* v = &geometry.vertices[static_cast<size_t>(geometry.triangles[static_cast<size_t>(t)]) * 3];
      lo = glm::min(lo, Vec2(v[0], v[2]));
      hi = glm::max(hi, Vec2(v[0], v[2]));
    }
    in.solidBounds.emplace_back(lo, hi);
    first = end;
  }

  std::vector<NavTile> tiles(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesZ));
  for (size_t i = 0; i < tiles.size(); ++i) {
    tiles[i].x = static_cast<int>(i % static_cast<size_t>(tilesX));
    tiles[i].z = static_cast<int>(i / static_cast<size_t>(tilesX));
  }
  ParallelFor(static_cast<int>(tiles.size()), ThreadCount(threads),
              [&](int i) { BuildNavTile(in, tiles[static_cast<size_t>(i)]); });

  // In tile order, whichever thread built what, so that every run logs the same lines.
  int maxPolygons = 0;
  for (const NavTile& tile : tiles) {
    for (const auto& [category, text] : tile.messages) {
      if (category == RC_LOG_ERROR) log::Error("navigation: Recast: ", text);
      else log::Warning("navigation: Recast: ", text);
    }
    if (error.empty() && !tile.error.empty())
      error = log::Concat("tile (", tile.x, ", ", tile.z, "): ", tile.error);
    maxPolygons = std::max(maxPolygons, tile.polygons);
  }
  if (!error.empty() || maxPolygons == 0) return nullptr;

  const unsigned tileBits = dtIlog2(dtNextPow2(static_cast<unsigned>(tiles.size())));
  const unsigned polyBits = dtIlog2(dtNextPow2(static_cast<unsigned>(maxPolygons)));
  if (tileBits + polyBits > kRefBits) {
    error = log::Concat(tiles.size(), " tiles of up to ", maxPolygons,
                        " polygons are more than Detour can tell apart; use larger tiles");
    return nullptr;
  }
  dtNavMeshParams params{};
  rcVcopy(params.orig, cfg.bmin);
  params.tileWidth = params.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
  params.maxTiles = static_cast<int>(tiles.size());
  params.maxPolys = maxPolygons;
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    error = "out of memory for the navmesh";
    return nullptr;
  }
  for (NavTile& tile : tiles) {
    if (!tile.data) continue;
    // The mesh owns the data once it takes the tile.
    if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      error = log::Concat("Detour could not take tile (", tile.x, ", ", tile.z, ")");
      return nullptr;
    }
    tile.data.release();
  }
  return mesh;
}

}  // namespace engine
