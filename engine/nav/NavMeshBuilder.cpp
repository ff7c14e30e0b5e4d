#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Larger grids mean a level far bigger than a crypt, or a stray collider far away.
constexpr long long kMaxGridColumns = 2048LL * 2048LL;
constexpr int kMaxVertsPerPoly = 6;

// Recast's own complaints go to the log.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    const std::string_view text(msg, static_cast<size_t>(len));
    if (category == RC_LOG_ERROR) log::Error("navigation: Recast: ", text);
    else if (category == RC_LOG_WARNING) log::Warning("navigation: Recast: ", text);
  }
};

template <class T, void (*Free)(T*)> struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)> using RecastPtr = std::unique_ptr<T, RecastFree<T, Free>>;

// Colliders are solids, but Recast sees surfaces: a hollow crate or a thick wall would keep
// a floor inside, an island no agent can reach that nearest-point queries still find. So
// each collider's inside is filled, in every voxel column from each downward face up to the
// next upward face above it, which holds for any surface wound outwards.
bool FillSolid(BuildContext& ctx, const rcConfig& cfg, const NavGeometry& g, int first, int end,
               const unsigned char* areas, rcHeightfield& solid) {
  constexpr float kFacing = 1e-3f;
  if (first >= end) return true;
  float lo[3], hi[3];
  rcVcopy(lo, &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(first) * 3]) * 3]);
  rcVcopy(hi, lo);
  for (int t = first * 3; t < end * 3; ++t) {
    const float* v = &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(t)]) * 3];
    rcVmin(lo, v);
    rcVmax(hi, v);
  }
  const int x0 = rcClamp(static_cast<int>((lo[0] - cfg.bmin[0]) / cfg.cs), 0, cfg.width - 1);
  const int z0 = rcClamp(static_cast<int>((lo[2] - cfg.bmin[2]) / cfg.cs), 0, cfg.height - 1);
  const int x1 = rcClamp(static_cast<int>((hi[0] - cfg.bmin[0]) / cfg.cs), 0, cfg.width - 1);
  const int z1 = rcClamp(static_cast<int>((hi[2] - cfg.bmin[2]) / cfg.cs), 0, cfg.height - 1);
  // The collider's part of the grid, cell for cell and at the same heights.
  const float bmin[3] = {cfg.bmin[0] + static_cast<float>(x0) * cfg.cs, cfg.bmin[1],
                         cfg.bmin[2] + static_cast<float>(z0) * cfg.cs};
  const float bmax[3] = {cfg.bmin[0] + static_cast<float>(x1 + 1) * cfg.cs, cfg.bmax[1],
                         cfg.bmin[2] + static_cast<float>(z1 + 1) * cfg.cs};
  const int w = x1 - x0 + 1, h = z1 - z0 + 1;
  RecastPtr<rcHeightfield, rcFreeHeightField> down(rcAllocHeightfield()), up(rcAllocHeightfield());
  if (!down || !up || !rcCreateHeightfield(&ctx, *down, w, h, bmin, bmax, cfg.cs, cfg.ch) ||
      !rcCreateHeightfield(&ctx, *up, w, h, bmin, bmax, cfg.cs, cfg.ch))
    return false;
  bool anyDown = false;
  for (int t = first; t < end; ++t) {
    const float* v[3];
    for (int k = 0; k < 3; ++k)
      v[k] = &g.vertices[static_cast<size_t>(g.triangles[static_cast<size_t>(t * 3 + k)]) * 3];
    float e0[3], e1[3], n[3];
    rcVsub(e0, v[1], v[0]);
    rcVsub(e1, v[2], v[0]);
    rcVcross(n, e0, e1);
    const float length = std::sqrt(rcVdot(n, n));
    if (length <= 0) continue;
    if (n[1] < -kFacing * length) {
      anyDown = true;
      if (!rcRasterizeTriangle(&ctx, v[0], v[1], v[2], RC_NULL_AREA, *down, 0)) return false;
    } else if (n[1] > kFacing * length) {
      if (!rcRasterizeTriangle(&ctx, v[0], v[1], v[2], areas[t], *up, cfg.walkableClimb)) return false;
    }
  }
  if (!anyDown) return true;
  for (int z = 0; z < h; ++z) {
    for (int x = 0; x < w; ++x) {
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

}  // namespace

NavMeshPtr BuildNavMesh(const NavGeometry& geometry, const std::vector<NavAreaVolume>& areas,
                        const NavSettings& settings, std::string& error) {
  error.clear();
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
  if (triangleCount == 0) return nullptr;

  rcConfig cfg{};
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
  rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridColumns) {
    error = log::Concat("the walkable world spans ", cfg.bmax[0] - cfg.bmin[0], " x ", cfg.bmax[2] - cfg.bmin[2],
                        " m, more than ", kMaxGridColumns, " cells of ", cfg.cs, " m");
    return nullptr;
  }

  BuildContext ctx;
  RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the heightfield";
    return nullptr;
  }
  std::vector<unsigned char> triAreas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          geometry.triangles.data(), triangleCount, triAreas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, geometry.triangles.data(), triAreas.data(),
                            triangleCount, *solid, cfg.walkableClimb)) {
    error = "the triangles could not be rasterised";
    return nullptr;
  }
  int first = 0;
  for (int end : geometry.solidEnds) {
    if (!FillSolid(ctx, cfg, geometry, first, end, triAreas.data(), *solid)) {
      error = "out of memory filling the colliders";
      return nullptr;
    }
    first = end;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "the compact heightfield could not be built";
    return nullptr;
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "the walkable area could not be eroded by the agent radius";
    return nullptr;
  }
  // After erosion, so that a doorway's polygons span exactly the walkable part of the opening.
  for (const NavAreaVolume& volume : areas) {
    std::vector<float> verts;
    for (const Vec2& p : volume.footprint) verts.insert(verts.end(), {p.x, volume.minY, p.y});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(volume.footprint.size()), volume.minY, volume.maxY,
                         volume.area, *chf);
  }
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable regions could not be built";
    return nullptr;
  }
  RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "the region contours could not be built";
    return nullptr;
  }
  RecastPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
    error = "the polygon mesh could not be built";
    return nullptr;
  }
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "the detail mesh could not be built";
    return nullptr;
  }
  if (pmesh->npolys == 0) return nullptr;
  if (pmesh->nverts >= 0xffff) {
    error = log::Concat("the mesh has ", pmesh->nverts, " vertices, more than one Detour tile holds");
    return nullptr;
  }

  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kNavFlagWalk;
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "Detour could not make the navmesh data";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    error = "out of memory for the navmesh";
    return nullptr;
  }
  // The mesh owns the data once init succeeds.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "Detour could not open the navmesh data";
    return nullptr;
  }
  return mesh;
}

}  // namespace engine
