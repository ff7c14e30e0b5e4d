#pragma once
// Dynamic bodies that start inside one another. Bullet keeps a broadphase pair, a contact
// manifold and the solver's rows for every two bodies whose bounds overlap, so bodies piled
// at one spot cost memory and time by the square of their count (docs/physics.md). The
// level loader refuses a level with more than kMaxStartingOverlaps such pairs, and
// `crypt lint` warns of every body that starts inside another; both ask OverlappingPairs.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RigidBody;

// Far above any level of the game (a few crates, none inside another) and well within what
// a device can hold and step: the pairs of 100 crates piled at one spot, which take Bullet
// about 20 MB and 6 ms a step on a desktop core, where 1,000 take 1.7 GB and 0.7 s
// (docs/physics.md has the measurements).
inline constexpr size_t kMaxStartingOverlaps = 5000;

struct BodyBounds {
  const RigidBody* body;
  Vec3 min, max;  // world space, around the body's solid colliders
};

// Every body among `objects` that will simulate once they wake (an enabled, non-kinematic
// RigidBody on an active object that no parent carries) with at least one solid collider,
// bounded by those colliders.
std::vector<BodyBounds> DynamicBodyBounds(std::span<GameObject* const> objects);

// Pairs of indices into `bounds` whose boxes overlap by more than a millimetre along every
// axis (crates stacked face to face only touch), at most `limit` of them.
// A sort and sweep along the axis the boxes spread furthest on: a pile stops at `limit`
// and a floor of crates apart costs about N log N, so 20,000 bodies take milliseconds.
std::vector<std::pair<size_t, size_t>> OverlappingPairs(const std::vector<BodyBounds>& bounds, size_t limit);

}  // namespace engine
