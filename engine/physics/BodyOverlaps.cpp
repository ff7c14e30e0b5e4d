#include "engine/physics/BodyOverlaps.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

constexpr float kTouch = 1e-3f;

// Half the size of the world box around a shape turned by `rotation`.
Vec3 HalfExtents(const ColliderShape& shape, const Quat& rotation) {
  const glm::mat3 turn = glm::mat3_cast(rotation);
  const glm::mat3 spread(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2]));
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return spread * shape.halfExtents;
    case ColliderShape::Kind::Sphere:
      return Vec3(shape.radius);
    case ColliderShape::Kind::Capsule: {
      Vec3 segment(0);
      segment[shape.axis] = std::max(0.0f, shape.height * 0.5f - shape.radius);
      return spread * segment + Vec3(shape.radius);
    }
    case ColliderShape::Kind::None:
    case ColliderShape::Kind::Mesh:
      break;
  }
  return Vec3(0);
}

bool Simulates(const RigidBody& body) {
  return body.enabled() && body.gameObject().activeInHierarchy() && !body.isKinematic && !body.carried();
}

}  // namespace

std::vector<BodyBounds> DynamicBodyBounds(std::span<GameObject* const> objects) {
  std::vector<BodyBounds> bounds;
  std::unordered_map<const RigidBody*, size_t> index;
  for (GameObject* object : objects) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* collider = dynamic_cast<const Collider*>(component.get());
      if (!collider || !collider->enabled() || collider->isTrigger) continue;
      const ColliderShape shape = collider->Shape();
      // Mesh colliders only follow a body; they are never part of its shape.
      if (shape.kind == ColliderShape::Kind::None || shape.kind == ColliderShape::Kind::Mesh) continue;
      const RigidBody* body = collider->attachedRigidBody();
      if (!body || !Simulates(*body)) continue;
      const Vec3 centre = collider->WorldCenter();
      const Vec3 half = HalfExtents(shape, collider->WorldRotation());
      auto [it, fresh] = index.emplace(body, bounds.size());
      if (fresh) {
        bounds.push_back({body, centre - half, centre + half});
      } else {
        BodyBounds& b = bounds[it->second];
        b.min = glm::min(b.min, centre - half);
        b.max = glm::max(b.max, centre + half);
      }
    }
  }
  return bounds;
}

std::vector<std::pair<size_t, size_t>> OverlappingPairs(const std::vector<BodyBounds>& bounds, size_t limit) {
  std::vector<std::pair<size_t, size_t>> pairs;
  if (bounds.size() < 2) return pairs;
  Vec3 low(bounds[0].min + bounds[0].max), high(low);
  for (const BodyBounds& b : bounds) {
    low = glm::min(low, b.min + b.max);
    high = glm::max(high, b.min + b.max);
  }
  const Vec3 spread = high - low;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  std::vector<size_t> order(bounds.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Stable, so that a pile's first pair is its first two bodies.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return bounds[a].min[axis] < bounds[b].min[axis]; });
  for (size_t i = 0; i < order.size(); ++i) {
    const BodyBounds& a = bounds[order[i]];
    for (size_t j = i + 1; j < order.size(); ++j) {
      const BodyBounds& b = bounds[order[j]];
      if (b.min[axis] > a.max[axis] - kTouch) break;
      if (glm::all(glm::greaterThan(glm::min(a.max, b.max) - glm::max(a.min, b.min), Vec3(kTouch)))) {
        pairs.emplace_back(std::min(order[i], order[j]), std::max(order[i], order[j]));
        if (pairs.size() >= limit) return pairs;
      }
    }
  }
  return pairs;
}

}  // namespace engine
