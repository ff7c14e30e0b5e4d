/*
 * Turns the collider triangles under one tile into Detour tile data. Build runs the steps in a
 * fixed order, each fed by the one before: triangles become voxel spans, colliders are filled,
 * spans are filtered, and the floor that is left is eroded, marked with doorway areas, split into
 * regions and traced into polygons. The inputs are only read; data, error and messages all go into
 * the caller's NavTile. A tile without walkable floor ends early with neither data nor error, so
 * null data alone does not mean failure.
 */
#include "engine/nav/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <new>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Detour allocates the tile data with its own allocator, so it has to go back through dtFree and
// not delete.
void NavTileDataFree::operator()(unsigned char* data) const { dtFree(data); }

namespace {

// Keeps Recast's complaints for the caller, who logs them in tile order.
class TileContext : public rcContext {
 public:
  // Passing true turns on both logging and timers in rcContext; only the log is wanted.
  explicit TileContext(NavTile& tile) : rcContext(true), tile_(tile) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Progress messages are dropped. The text is copied because msg points into a buffer that
    // lasts only for the log call.
    if (category == RC_LOG_ERROR || category == RC_LOG_WARNING)
      tile_.messages.emplace_back(category, std::string(msg, static_cast<size_t>(len)));
  }

 private:
  NavTile& tile_;
};

// The free function is part of the type, so the deleter has no state and the pointer stays as
// small as a raw one.
template <class T, void (*Free)(T*)> struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, RecastFree<T, Free>>;

// Corners are counted through the whole triangle list, three to a triangle: corner 7 is the second
// corner of triangle 2. The index found there is multiplied by 3 because vertices are packed as x,
// y, z.
const float* Vertex(const NavGeometry& g, int corner) {
  return &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(corner)]) * 3];
}

// Colliders are solids, but Recast sees surfaces: a hollow crate or a thick wall would keep
// a floor inside, an island no agent can reach that nearest-point queries still find. So
// each collider's inside is filled, in every voxel column from each downward face up to the
// next upward face above it, which holds for any surface wound outwards.
bool FillSolid(rcContext& ctx, const rcConfig& cfg, const NavGeometry& g, int first, int end,
               const unsigned char* areas, rcHeightfield& solid) {
  // Compared with the normal's y over its length, so a face within about 0.06 degrees of vertical
  // counts as neither up nor down.
  constexpr float kFacing = 1e-3f;
  if (first >= end) return true;
  float lo[3], hi[3];
  rcVcopy(lo, Vertex(g, first * 3));
  rcVcopy(hi, lo);
  for (int t = first * 3; t < end * 3; ++t) {
    rcVmin(lo, Vertex(g, t));
    rcVmax(hi, Vertex(g, t));
  }
  // The collider may reach past the tile, so its cell range is clamped to the grid. With 0.1 cells
  // from 0, an edge at 0.35 falls in cell 3.
  const int x0 = rcClamp(static_cast<int>((lo[0] - cfg.bmin[0]) / cfg.cs), 0, cfg.width - 1);
  const int z0 = rcClamp(static_cast<int>((lo[2] - cfg.bmin[2]) / cfg.cs), 0, cfg.height - 1);
  const int x1 = rcClamp(static_cast<int>((hi[0] - cfg.bmin[0]) / cfg.cs), 0, cfg.width - 1);
  const int z1 = rcClamp(static_cast<int>((hi[2] - cfg.bmin[2]) / cfg.cs), 0, cfg.height - 1);
  // The collider's part of the grid, cell for cell and at the same heights.
  const float bmin[3] = {cfg.bmin[0] + static_cast<float>(x0) * cfg.cs, cfg.bmin[1],
                         cfg.bmin[2] + static_cast<float>(z0) * cfg.cs};
  // x1 and z1 are the last cells covered, so the bounds end at their far side: cells 3 to 7 make a
  // grid 5 wide.
  const float bmax[3] = {cfg.bmin[0] + static_cast<float>(x1 + 1) * cfg.cs, cfg.bmax[1],
                         cfg.bmin[2] + static_cast<float>(z1 + 1) * cfg.cs};
  const int w = x1 - x0 + 1, h = z1 - z0 + 1;
  // Downward and upward faces go into separate scratch grids; in one grid, the spans of a thin
  // collider would merge and the pairs be lost.
  RecastPtr<rcHeightfield, rcFreeHeightField> down(rcAllocHeightfield()), up(rcAllocHeightfield());
  if (!down || !up || !rcCreateHeightfield(&ctx, *down, w, h, bmin, bmax, cfg.cs, cfg.ch) ||
      !rcCreateHeightfield(&ctx, *up, w, h, bmin, bmax, cfg.cs, cfg.ch))
    return false;
  bool anyDown = false;
  for (int t = first; t < end; ++t) {
    const float* v[3] = {Vertex(g, t * 3), Vertex(g, t * 3 + 1), Vertex(g, t * 3 + 2)};
    float e0[3], e1[3], n[3];
    rcVsub(e0, v[1], v[0]);
    rcVsub(e1, v[2], v[0]);
    rcVcross(n, e0, e1);
    const float length = std::sqrt(rcVdot(n, n));
    // A triangle without area has no normal and so no facing.
    if (length <= 0) continue;
    if (n[1] < -kFacing * length) {
      anyDown = true;
      // Only the heights of these spans are used later, so their area does not matter.
      if (!rcRasterizeTriangle(&ctx, v[0], v[1], v[2], RC_NULL_AREA, *down, 0)) return false;
    } else if (n[1] > kFacing * length) {
      // The upward face keeps its own area, which the filled span takes over: a walkable top stays
      // walkable.
      if (!rcRasterizeTriangle(&ctx, v[0], v[1], v[2], areas[t], *up, cfg.walkableClimb)) return false;
    }
  }
  if (!anyDown) return true;
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
      // Spans in a column are linked from the lowest up. A crate with its bottom in span 0 to 1
      // and its top in 19 to 20 gets one solid span from 0 to 20. A downward face with no upward
      // face above it fills nothing.
      for (const rcSpan* d = down->spans[x + z * w]; d; d = d->next) {
        const rcSpan* u = up->spans[x + z * w];
        while (u && u->smax <= d->smax) u = u->next;
        if (u && !rcAddSpan(&ctx, solid, x + x0, z + z0, static_cast<unsigned short>(d->smin),
                            static_cast<unsigned short>(u->smax), static_cast<unsigned char>(u->area),
                            cfg.walkableClimb))
          return false;
      }
    }
  }
  return true;
}

// The tile's grid: its square of the world's grid, cell for cell, widened by the border.
rcConfig TileConfig(const NavTileInputs& in, int x, int z) {
  const rcConfig& world = in.config;
  rcConfig cfg = world;
  // The border is cleared too, or the region step would cut that many cells off the edges of the
  // world.
  if (in.oneTile) {
    cfg.borderSize = 0;
    return cfg;
  }
  const float tileWidth = static_cast<float>(world.tileSize) * world.cs;
  const float border = static_cast<float>(world.borderSize) * world.cs;
  // With 320 cells of 0.1 to a tile and a border of 7, the grid is 334 cells wide; tile 1 of a
  // world starting at 0 then runs from 31.3 to 64.7.
  cfg.width = cfg.height = world.tileSize + 2 * world.borderSize;
  cfg.bmin[0] = world.bmin[0] + static_cast<float>(x) * tileWidth - border;
  cfg.bmin[2] = world.bmin[2] + static_cast<float>(z) * tileWidth - border;
  cfg.bmax[0] = world.bmin[0] + static_cast<float>(x + 1) * tileWidth + border;
  cfg.bmax[2] = world.bmin[2] + static_cast<float>(z + 1) * tileWidth + border;
  return cfg;
}

void Build(const NavTileInputs& in, NavTile& tile) {
  const NavGeometry& g = *in.geometry;
  const rcConfig cfg = TileConfig(in, tile.x, tile.z);
  TileContext ctx(tile);
  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    tile.error = "out of memory for the heightfield";
    return;
  }
  // Only the colliders that reach into the tile's grid.
  std::vector<std::pair<int, int>> solids;
  // solidEnds holds running triangle ends: 12 and 24 mean the ranges 0 to 12 and 12 to 24. So
  // first moves on even past a collider that is left out.
  int first = 0;
  for (size_t i = 0; i < g.solidEnds.size(); ++i) {
    const int end = g.solidEnds[i];
    const auto& [lo, hi] = in.solidBounds[i];
    // The bounds are Vec2, so their y is compared with the grid's z. An empty range is skipped.
    if (first < end && lo.x <= cfg.bmax[0] && hi.x >= cfg.bmin[0] && lo.y <= cfg.bmax[2] && hi.y >= cfg.bmin[2])
      solids.emplace_back(first, end);
    first = end;
  }
  if (solids.empty()) return;
  const int vertexCount = static_cast<int>(g.vertices.size() / 3);
  for (const auto& [begin, end] : solids)
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), vertexCount, &g.triangles[static_cast<size_t>(begin) * 3],
                              &in.triangleAreas[static_cast<size_t>(begin)], end - begin, *solid, cfg.walkableClimb)) {
      tile.error = "the triangles could not be rasterised";
      return;
    }
  // Filling comes before the filters and the compact heightfield, which judge floors by the gaps
  // between spans.
  for (const auto& [begin, end] : solids)
    if (!FillSolid(ctx, cfg, g, begin, end, in.triangleAreas.data(), *solid)) {
      tile.error = "out of memory filling the colliders";
      return;
    }
  // The first filter can make a span walkable again when floor lies within a climb below it; the
  // other two only take floor away. Run later, it could bring back ledges they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    tile.error = "the compact heightfield could not be built";
    return;
  }
  // The later steps read only the compact heightfield, so the spans are freed now to keep the
  // tile's memory peak down.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    tile.error = "the walkable area could not be eroded by the agent radius";
    return;
  }
  // After erosion, so that a doorway's polygons span exactly the walkable part of the opening.
  std::vector<float> verts;
  for (const NavAreaVolume& volume : *in.areas) {
    verts.clear();
    // The footprint's y is the world's z. Recast takes the heights from minY and maxY, and leaves
    // cells that are already unwalkable as they are.
    for (const Vec2& p : volume.footprint) verts.insert(verts.end(), {p.x, volume.minY, p.y});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(volume.footprint.size()), volume.minY, volume.maxY,
                         volume.area, *chf);
  }
  // The region step needs the distance field. Regions do not cross from one area id to another, so
  // a doorway gets polygons of its own.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    tile.error = "the walkable regions could not be built";
    return;
  }
  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    tile.error = "the region contours could not be built";
    return;
  }
  RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    tile.error = "the polygon mesh could not be built";
    return;
  }
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    tile.error = "the detail mesh could not be built";
    return;
  }
  if (pmesh->npolys == 0) return;
  // Detour refuses such a tile without saying why, so the count is checked here first.
  if (pmesh->nverts >= 0xffff) {
    tile.error = log::Concat("a tile has ", pmesh->nverts, " vertices, more than one Detour tile holds");
    return;
  }

  // params points into pmesh and dmesh, which must live until the data is made.
  dtNavMeshCreateParams params = DetourTileParams(*pmesh, *dmesh, cfg, in.settings, kNavFlagWalk);
  // Detour calls the second tile coordinate y; here it is the row along z.
  params.tileX = tile.x;
  params.tileY = tile.z;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &tile.size)) {
    tile.error = "Detour could not make the tile's data";
    return;
  }
  tile.data.reset(data);
  tile.polygons = pmesh->npolys;
}

}  // namespace

void BuildNavTile(const NavTileInputs& in, NavTile& tile) {
  // Tiles are built off the main thread, where nothing may escape.
  try {
    Build(in, tile);
  } catch (const std::bad_alloc&) {
    // Recast and Detour report failed allocations by return value; this catches those of the
    // containers and strings.
    tile.data.reset();
    tile.error = "out of memory";
  }
}

dtNavMeshCreateParams DetourTileParams(rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                                       const NavSettings& settings, unsigned short flags) {
  // Recast leaves the flags at 0, and a Detour filter passes only polygons that share a flag with
  // it, so unflagged ones would never be found.
  for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = flags;
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  // These three are in world units, unlike their voxel namesakes in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  // Recast has already taken the border off the mesh's bounds; cfg's bounds still include it and
  // would misplace the tile.
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  return params;
}

}  // namespace engine
