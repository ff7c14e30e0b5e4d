// The navmesh build of the sandbox and of a large floor with more and more boxes (of one
// size, and of many sizes), against Recast's own single-tile pipeline on the same triangles.
#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BenchLevels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavTileBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace {

using bench::BenchWorld;
using bench::json;

void EngineBuild(benchmark::State& state, const json& level) {
  BenchWorld w(level);
  auto& nav = w.world->Get<engine::Navigation>();
  for (auto _ : state) nav.Build(w.world->activeScene());
  state.counters["polygons"] = nav.polygonCount();
}

// What the navmesh is built from: the static, solid colliders marked for navigation.
void Triangles(const engine::Scene& scene, std::vector<float>& verts, std::vector<int>& tris) {
  std::vector<engine::Vec3> v;
  std::vector<int> t;
  for (const auto& object : scene.objects())
    for (const engine::Collider* c : object->GetComponents<engine::Collider>()) {
      if (c->isTrigger || !c->navigation || c->attachedRigidBody()) continue;
      v.clear();
      t.clear();
      c->AppendTriangles(v, t);
      const int base = static_cast<int>(verts.size() / 3);
      for (const auto& p : v) verts.insert(verts.end(), {p.x, p.y, p.z});
      for (int i : t) tris.push_back(base + i);
    }
}

// Recast's usual single-tile pipeline with the engine's settings, on one thread; no filling
// of solids and no doorway areas. On a world of one tile it is the library's share of the
// engine's build; on a larger one, what the engine's tiles in parallel are measured against.
int RecastBuild(const std::vector<float>& verts, const std::vector<int>& tris) {
  rcContext ctx(false);
  const engine::NavSettings s;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
  rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* contours = rcAllocContourSet();
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours);
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh);
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  const int polys = pmesh->npolys;
  if (polys > 0 && pmesh->nverts < 0xffff) {
    dtNavMeshCreateParams params = engine::DetourTileParams(*pmesh, *dmesh, cfg, s, 1);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtCreateNavMeshData(&params, &data, &size)) dtFree(data);
  }
  rcFreePolyMeshDetail(dmesh);
  rcFreePolyMesh(pmesh);
  rcFreeContourSet(contours);
  rcFreeCompactHeightfield(chf);
  return polys;
}

void RecastOwn(benchmark::State& state, const json& level, const std::string& of) {
  BenchWorld w(level);
  std::vector<float> verts;
  std::vector<int> tris;
  Triangles(w.world->activeScene(), verts, tris);
  int polys = 0;
  for (auto _ : state) polys = RecastBuild(verts, tris);
  state.counters["polygons"] = polys;
  state.SetLabel("baseline of " + of);
}

// The 100 x 100 m floor with `boxes` static boxes from 0.3 to 4 m across and up to 2.5 m
// high, scattered and turned the same way every run: their many different outlines make
// far more polygon vertices than boxes of one size do.
json FloorWithVariedBoxes(int boxes) {
  json level = bench::FloorWithBoxes(0);
  level["scene"] = "VariedBoxes" + std::to_string(boxes);
  json& objects = level["objects"];
  uint32_t seed = 54321;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < boxes; ++i) {
    const float x = -48 + 96 * next(), z = -48 + 96 * next(), turn = 90 * next();
    const float sx = 0.2f + 9.8f * next(), sz = 0.2f + 9.8f * next(), sy = 0.1f + 2.9f * next();
    objects.push_back({{"id", "box" + std::to_string(i)},
                       {"position", {x, sy / 2, z}},
                       {"rotation", {40 * next() - 20, turn, 40 * next() - 20}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {sx, sy, sz}}}}}});
  }
  return level;
}

void Register(const std::string& name, const json& level) {
  // A build takes long enough that a handful of runs gives a steady median.
  benchmark::RegisterBenchmark(name.c_str(), EngineBuild, level)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark((name + "/recast").c_str(), RecastOwn, level, name)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Register("Navmesh/Sandbox", bench::ReadJson(bench::kSandbox));
  for (int boxes : {0, 500, 2000, 5000}) Register("Navmesh/Boxes/" + std::to_string(boxes), bench::FloorWithBoxes(boxes));
  Register("Navmesh/VariedBoxes/500", FloorWithVariedBoxes(500));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
