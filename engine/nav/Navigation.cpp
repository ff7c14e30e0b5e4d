/*
 * Builds a navmesh for the scene, shuts and opens doorways on it, answers point queries and moves
 * the agents. Build gathers colliders and doorways from the scene, has BuildNavMesh turn them into
 * tiles, and stores the result in mesh_ only once its query object works; MapDoorways then finds
 * each doorway's polygons. A doorway that opens or closes only changes flags on those polygons,
 * which walkFilter_ reads, and asks the agents to plan again. mesh_ is null before a build and
 * after a failed one, so the methods that read it from outside a build test it first. Run advances
 * the agents once per navigation phase.
 */
#include "engine/nav/Navigation.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Size of the query's pool of search nodes. A search that uses them all up ends with a partial
// path instead of growing the pool.
constexpr int kMaxQueryNodes = 2048;

// The convex hull of points in the xz plane, counter-clockwise (Andrew's monotone chain).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
  // The chain needs the points in order of x, then of y, which holds the world's z here.
  std::sort(points.begin(), points.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive when o, a, b turn left, zero when they lie on one line or two of them coincide.
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Room for both chains before the shared ends are dropped. At least one point is needed, as
  // size() - 1 below would wrap on an empty list.
  std::vector<Vec2> hull(2 * points.size());
  size_t k = 0;
  // The lower chain, left to right. Popping on zero as well drops duplicates and points along an
  // edge: the eight corners of an upright box project to four distinct points, and four remain.
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper chain, right to left, starting at the last point but one because the last is already
  // in the hull. `lower` keeps the pops from eating into the finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the point the lower one began with, so that repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// True when p is on the left of every edge, or on one. This relies on the counter-clockwise order
// ConvexHull gives; with a clockwise hull, points inside would fail.
bool InsideConvex(const std::vector<Vec2>& hull, const Vec2& p) {
  for (size_t i = 0, j = hull.size() - 1; i < hull.size(); j = i++) {
    const Vec2 e = hull[i] - hull[j], d = p - hull[j];
    if (e.x * d.y - e.y * d.x < 0) return false;
  }
  return true;
}

// The box may be turned or tilted, while a volume is an upright prism, so the prism is the one
// that encloses all eight transformed corners.
NavAreaVolume DoorwayVolume(const NavDoorway& doorway, unsigned char area, float climb) {
  const Transform& t = doorway.transform();
  NavAreaVolume v;
  v.area = area;
  v.minY = std::numeric_limits<float>::max();
  v.maxY = std::numeric_limits<float>::lowest();
  std::vector<Vec2> points;
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side on one axis. With the default center (0, 1, 0) and size (1, 2,
    // 1), i = 5 sets the x and z bits and gives (0.5, 0, 0.5) in the object's space.
    const Vec3 corner(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    const Vec3 p = t.TransformPoint(doorway.center + corner * doorway.size);
    points.emplace_back(p.x, p.z);
    v.minY = std::min(v.minY, p.y);
    v.maxY = std::max(v.maxY, p.y);
  }
  v.footprint = ConvexHull(std::move(points));
  // Voxel floors sit up to a cell above the real one; reach a climb below the box for them.
  v.minY -= climb;
  return v;
}

// The straight-line nearest point of every polygon touched by the search box.
class NearestPoint : public dtPolyQuery {
 public:
  // Keeps a reference and a pointer, so the query and the point must outlive this object.
  NearestPoint(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
  // Detour may hand over the polygons in several batches, so the best point is carried from call
  // to call.
  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) continue;
      const Vec3 p(closest[0], closest[1], closest[2]);
      const Vec3 d = p - Vec3(point_[0], point_[1], point_[2]);
      if (glm::dot(d, d) < bestDistanceSq) {
        bestDistanceSq = glm::dot(d, d);
        best = p;
      }
    }
  }
  // Stays at the largest float until some polygon yields a point; `best` has no meaning before
  // that.
  float bestDistanceSq = std::numeric_limits<float>::max();
  Vec3 best{0};

 private:
  const dtNavMeshQuery& query_;
  const float* point_;
};

// What a scene gives the navmesh.
struct SceneInputs {
  NavGeometry geometry;
  // A doorway's index here is also its index among the volumes and in Mesh::doorways.
  std::vector<Ref<NavDoorway>> doorways;
  int colliders = 0;
  // Only decides whether a scene without a mesh deserves a warning.
  bool anyAgent = false;
};

// Collects the geometry in world space, in the order of the scene's objects. Whatever is skipped
// here stays out of the mesh until the next Build.
SceneInputs Gather(const Scene& scene, const std::string& where) {
  SceneInputs in;
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  for (const auto& object : scene.objects()) {
    if (object->pendingDestroy() || !object->activeInHierarchy()) continue;
    in.anyAgent = in.anyAgent || object->GetComponent<NavAgent>();
    for (NavDoorway* doorway : object->GetComponents<NavDoorway>()) in.doorways.emplace_back(doorway);
    for (const Collider* collider : object->GetComponents<Collider>()) {
      if (!collider->enabled() || collider->isTrigger || !collider->navigation || collider->attachedRigidBody())
        continue;
      vertices.clear();
      indices.clear();
      collider->AppendTriangles(vertices, indices);
      // The builder takes the grid's bounds from all vertices together, so a single infinite or
      // NaN coordinate would spoil the mesh of the whole scene, not just this collider.
      const bool finite = std::all_of(vertices.begin(), vertices.end(), [](const Vec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
      });
      // A count that is not a multiple of three would shift the triangles of every collider after
      // this one.
      const bool inRange = indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(), [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < vertices.size();
      });
      if (!finite || !inRange) {
        scene.world().log().Error(where, ": the collider of \"", object->name(),
                                  "\" gives a broken shape; it is left out of the navmesh");
        continue;
      }
      ++in.colliders;
      NavGeometry& g = in.geometry;
      // Taken before the vertices are added, to move the collider's own indices into the shared
      // list: after a collider of 8 vertices, index 2 becomes 10.
      const int base = static_cast<int>(g.vertices.size() / 3);
      for (const Vec3& v : vertices) g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
      for (int i : indices) g.triangles.push_back(base + i);
      // Running totals, not counts: two colliders of 12 triangles each give 12 and 24.
      g.solidEnds.push_back(static_cast<int>(g.triangles.size() / 3));
    }
  }
  return in;
}

}  // namespace

struct Navigation::Mesh {
  struct Doorway {
    Ref<NavDoorway> doorway;
    std::vector<dtPolyRef> polys;
  };
  // Declared before the query, which points into it, so that the query is destroyed first. The
  // tile pointers below point into it too.
  NavMeshPtr navMesh;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, dtFreeNavMeshQuery};
  std::vector<Doorway> doorways;
  // The tiles that hold polygons, in the order they were added.
  std::vector<const dtMeshTile*> tiles;
  int polygons = 0;
};

Navigation::Navigation(World& world)
    : world_(world), walkFilter_(std::make_unique<dtQueryFilter>()), anyFilter_(std::make_unique<dtQueryFilter>()) {
  // A closed doorway's polygons carry both flags, and the exclusion wins. anyFilter_ keeps
  // Detour's defaults and so accepts them.
  walkFilter_->setIncludeFlags(kNavFlagWalk);
  walkFilter_->setExcludeFlags(kNavFlagClosed);
  // Made after the scene loaded (by an agent that woke late, or by a query), it builds now.
  Scene& scene = world.activeScene();
  if (!scene.loading() && !scene.objects().empty()) Build(scene);
}

Navigation::~Navigation() = default;

int Navigation::polygonCount() const { return mesh_ ? mesh_->polygons : 0; }

int Navigation::tileCount() const { return mesh_ ? static_cast<int>(mesh_->tiles.size()) : 0; }

// The pointer is good only until the next Clear, which frees the query with its mesh.
dtNavMeshQuery* Navigation::query() const { return mesh_ ? mesh_->query.get() : nullptr; }

// The version goes up even if no mesh follows, which lets an agent tell that polygon references it
// holds belong to a mesh that is gone.
void Navigation::Clear() {
  mesh_.reset();
  builtFor_ = nullptr;
  ++meshVersion_;
}

void Navigation::OnSceneUnloading(Scene&) { Clear(); }

void Navigation::OnSceneLoaded(Scene& scene) {
  // Made while this scene woke, it has built it already.
  if (builtFor_ != &scene) Build(scene);
}

void Navigation::Build(Scene& scene) {
  Clear();
  // Wall-clock time only when profiling, so that ordinary runs log the same lines each time.
  const bool timed = world_.profiler().enabled();
  const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  settings_ = ReadNavSettings(scene.settings().contains("navigation") ? scene.settings()["navigation"] : nullptr,
                              scene.name(), world_.log());
  const std::string where = "navigation: scene \"" + scene.name() + "\"";
  // Set before anything can fail, so that OnSceneLoaded does not repeat a build that gave no mesh.
  builtFor_ = &scene;

  const SceneInputs in = Gather(scene, where);
  const NavGeometry& geometry = in.geometry;
  const std::vector<Ref<NavDoorway>>& doorways = in.doorways;

  std::vector<NavAreaVolume> volumes;
  // Ids run from 1 to 62 and then start over: doorway 0 gets 1, doorway 61 gets 62, doorway 62
  // gets 1 again. MapDoorways undoes this.
  for (size_t i = 0; i < doorways.size(); ++i)
    volumes.push_back(DoorwayVolume(*doorways[i], static_cast<unsigned char>(1 + i % kNavDoorwayAreas),
                                    settings_.agentMaxClimb));
  std::string error;
  NavMeshPtr navMesh = BuildNavMesh(geometry, volumes, settings_, buildThreads, error);
  if (!navMesh) {
    // An empty error means that nothing was walkable. That is worth a warning only if the scene
    // has colliders or agents that suggest a mesh was expected.
    if (!error.empty())
      world_.log().Error(where, ": the navmesh could not be built: ", error);
    else if (in.colliders > 0 || in.anyAgent)
      world_.log().Warning(where, " has no walkable geometry, so no navmesh; its agents stay where they are");
    return;
  }
  auto mesh = std::make_unique<Mesh>();
  mesh->navMesh = std::move(navMesh);
  mesh->query.reset(dtAllocNavMeshQuery());
  if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->navMesh.get(), kMaxQueryNodes))) {
    world_.log().Error(where, ": out of memory for navmesh queries");
    return;
  }
  const dtNavMesh& built = *mesh->navMesh;
  // getMaxTiles counts slots, and a slot without a tile has no header.
  for (int i = 0; i < built.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = built.getTile(i); tile->header && tile->header->polyCount > 0) {
      mesh->tiles.push_back(tile);
      mesh->polygons += tile->header->polyCount;
    }
  // Must come before MapDoorways, which works on mesh_.
  mesh_ = std::move(mesh);
  MapDoorways(doorways, volumes);

  std::string timing;
  if (timed) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    world_.profiler().Add("navigation.build", ms);
    timing = log::Concat(" in ", ms, " ms");
  }
  world_.log().Info(where, ": built the navmesh", timing, ": ", mesh_->polygons, " polygons in ",
                    mesh_->tiles.size(), mesh_->tiles.size() == 1 ? " tile" : " tiles", " from ",
                    geometry.triangles.size() / 3, " triangles of ", in.colliders, " colliders");
}

void Navigation::MapDoorways(const std::vector<Ref<NavDoorway>>& doorways, const std::vector<NavAreaVolume>& volumes) {
  const dtNavMesh& navMesh = *mesh_->navMesh;
  for (const Ref<NavDoorway>& doorway : doorways) mesh_->doorways.push_back({doorway, {}});
  // A doorway across a tile border has polygons in each tile it reaches.
  for (const dtMeshTile* tile : mesh_->tiles) {
    const dtPolyRef base = navMesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      const unsigned char area = poly.getArea();
      // Only ground polygons with a doorway's id, 1 to 62, go on from here.
      if (area == kNavAreaFloor || area == 0 || poly.getType() != DT_POLYTYPE_GROUND) continue;
      Vec2 centroid(0);
      for (int v = 0; v < poly.vertCount; ++v)
        centroid += Vec2(tile->verts[poly.verts[v] * 3], tile->verts[poly.verts[v] * 3 + 2]);
      centroid /= static_cast<float>(poly.vertCount);
      // Doorways share an area id only beyond 62 of them; then the centroid tells them apart.
      size_t owner = area - 1u;
      // With 70 doorways, area 3 may be doorway 2 or 64, and both footprints are tried. If neither
      // holds the centroid, the first candidate keeps the polygon.
      for (size_t i = owner; i < doorways.size(); i += kNavDoorwayAreas)
        if (InsideConvex(volumes[i].footprint, centroid)) {
          owner = i;
          break;
        }
      if (owner < doorways.size()) mesh_->doorways[owner].polys.push_back(base | static_cast<dtPolyRef>(p));
    }
  }
  // Applying each doorway once here makes those that were closed before the build start out
  // closed.
  for (size_t i = 0; i < mesh_->doorways.size(); ++i) {
    if (mesh_->doorways[i].polys.empty())
      world_.log().Warning("navigation: the doorway \"", doorways[i]->gameObject().name(),
                           "\" covers no walkable floor; it cannot close anything");
    ApplyDoorway(i);
  }
}

// Rewrites the flags in place, so polygon references stay valid and the next query sees the
// change. If the doorway object is gone, its floor becomes passable.
void Navigation::ApplyDoorway(size_t index) {
  const Mesh::Doorway& d = mesh_->doorways[index];
  const unsigned short flags = d.doorway && d.doorway->closed() ? kNavFlagWalk | kNavFlagClosed : kNavFlagWalk;
  for (dtPolyRef ref : d.polys) mesh_->navMesh->setPolyFlags(ref, flags);
}

void Navigation::DoorwayChanged(const NavDoorway& doorway) {
  // Nothing is lost without a mesh: the next build reads closed() for itself.
  if (!mesh_) return;
  for (size_t i = 0; i < mesh_->doorways.size(); ++i)
    if (mesh_->doorways[i].doorway.get() == &doorway) ApplyDoorway(i);
  // Every agent with a path plans again: a closed doorway may lie on its way, an opened one
  // may lead where it could not reach or give a shorter way.
  for (const Ref<NavAgent>& agent : agents_)
    if (agent) agent->Replan();
}

std::optional<Vec3> Navigation::SamplePosition(const Vec3& point, float maxDistance) const {
  // Written as a negated comparison so that a NaN distance is refused as well.
  if (!mesh_ || !(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return std::nullopt;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  NearestPoint nearest(*mesh_->query, &point.x);
  // anyFilter_ lets the floor of a closed doorway count as part of the mesh.
  mesh_->query->queryPolygons(&point.x, extents, anyFilter_.get(), &nearest);
  // The search covers a box, whose corners lie farther off than maxDistance. For 1 m, a point 0.9
  // m away along both x and z is in the box but about 1.27 m off, and is refused.
  if (nearest.bestDistanceSq > maxDistance * maxDistance) return std::nullopt;
  return nearest.best;
}

std::vector<std::pair<Vec3, Vec3>> Navigation::DebugLines() const {
  std::vector<std::pair<Vec3, Vec3>> lines;
  if (!debugDraw || !mesh_) return lines;
  // Detour's sides of a tile that face +x and +z; a portal edge there has its twin in the
  // neighbouring tile.
  constexpr unsigned short kSideXPlus = 0, kSideZPlus = 2;
  for (const dtMeshTile* tile : mesh_->tiles) {
    auto vertex = [&](unsigned short i) {
      return Vec3(tile->verts[i * 3], tile->verts[i * 3 + 1], tile->verts[i * 3 + 2]);
    };
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (int v = 0; v < poly.vertCount; ++v) {
        // An edge between two polygons is drawn by the one that comes first; one between two
        // tiles, by the tile on its -x or -z side.
        const unsigned short neighbour = poly.neis[v];
        // A tile border sets the high bit and keeps the side in the low byte. Otherwise the value
        // is the neighbour's index plus one, with 0 for an outer edge, which is drawn. Polygon 4
        // with value 3 borders polygon 2, which has already drawn the edge.
        if (neighbour & DT_EXT_LINK) {
          const unsigned short side = neighbour & 0xff;
          if (side != kSideXPlus && side != kSideZPlus) continue;
        } else if (neighbour != 0 && neighbour - 1 < p) {
          continue;
        }
        lines.emplace_back(vertex(poly.verts[v]), vertex(poly.verts[(v + 1) % poly.vertCount]));
      }
    }
  }
  return lines;
}

void Navigation::AddAgent(NavAgent& agent) { agents_.emplace_back(&agent); }

// Drops references to agents that no longer exist along the way.
void Navigation::RemoveAgent(NavAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NavAgent>& a) { return !a || a.get() == &agent; });
}

void Navigation::Run(Phase phase) {
  if (phase != Phase::Navigation) return;
  const float dt = world_.time().deltaTime();
  // Agents never add or remove agents, so the list holds still while they move.
  for (const Ref<NavAgent>& ref : agents_) {
    // Null for an agent destroyed since it was added; such entries are passed over here and erased
    // after the loop, not during it.
    NavAgent* agent = ref.get();
    if (agent && agent->isActiveAndEnabled() && !agent->gameObject().pendingDestroy()) agent->Advance(*this, dt);
  }
  std::erase_if(agents_, [](const Ref<NavAgent>& a) { return !a; });
}

}  // namespace engine
