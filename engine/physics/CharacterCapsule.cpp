#include "engine/physics/CharacterCapsule.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeTriangles.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinMove = 1e-5f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// How far past an edge the ground under it is looked for.
constexpr float kLedgeProbe = 0.02f;
constexpr float kStepTolerance = 1e-3f;
const Vec3 kUp(0, 1, 0);

struct Hit {
  float fraction;
  Vec3 normal;
  Vec3 point;
};
// The first blocking hit moving from `from` by `motion`.
using Cast = std::function<std::optional<Hit>(const Vec3& from, const Vec3& motion)>;

// Where one try at a move ends.
struct Outcome {
  Vec3 position{0};
  bool grounded = false;
  float groundHeight = 0;  // the supporting point's, when grounded
};

struct Mover {
  Cast sweep;  // the grown capsule
  Cast ray;    // a line
  float minUp;  // the least upward normal that still counts as ground
  float step;

  bool Walkable(const Vec3& normal) const { return normal.y >= minUp; }

  // Whether a downward hit of the capsule centred at `center` is ground: a walkable face,
  // or the capsule's rounded bottom resting on the edge of one.
  bool IsGround(const Hit& hit, const Vec3& center) const {
    if (Walkable(hit.normal)) return true;
    const Vec3 out(hit.point.x - center.x, 0, hit.point.z - center.z);
    const float length = glm::length(out);
    if (length < 1e-4f) return false;
    const Vec3 past = hit.point + out * (kLedgeProbe / length);
    const auto under = ray(past + kUp * kLedgeProbe, kUp * (-2 * kLedgeProbe));
    return under && Walkable(under->normal);
  }

  // Moves along `motion`, sliding along what it meets. Sideways everything counts as a
  // wall (only stepping raises the capsule); downwards ground stops it and steeper faces
  // are slid down.
  Outcome Slide(Vec3 pos, Vec3 motion, bool down) const {
    Outcome out;
    Vec3 firstNormal(0);
    for (int i = 0; i < kSlideIterations && glm::length(motion) > kMinMove; ++i) {
      const auto hit = sweep(pos, motion);
      if (!hit) {
        pos += motion;
        break;
      }
      pos += motion * hit->fraction;
      Vec3 n = hit->normal;
      if (down && IsGround(*hit, pos)) {
        out.grounded = true;
        out.groundHeight = hit->point.y;
        break;
      }
      if (!down) {
        n.y = 0;
        if (glm::length(n) < 1e-4f) break;
        n = glm::normalize(n);
      }
      const Vec3 rest = motion * (1 - hit->fraction);
      motion = rest - n * glm::dot(rest, n);
      // In a corner the second face would push back into the first: follow the crease.
      if (i > 0 && glm::dot(motion, firstNormal) < 0) {
        const Vec3 crease = glm::cross(firstNormal, n);
        const float length = glm::length(crease);
        motion = length > 1e-4f ? crease * (glm::dot(rest, crease) / (length * length)) : Vec3(0);
      }
      if (!down) motion.y = 0;
      if (i == 0) firstNormal = n;
    }
    out.position = pos;
    return out;
  }

  // One try: lifted by the step offset first or not, across by `walk`, then down by the
  // lift and `fall`. From the ground it reaches a step further down, so that it keeps to
  // slopes and stairs going down; walking off a higher edge it starts to fall.
  Outcome Move(Vec3 pos, const Vec3& walk, float fall, bool fromGround, bool stepUp) const {
    float lift = 0;
    if (stepUp) {
      const auto ceiling = sweep(pos, kUp * step);
      lift = step * (ceiling ? ceiling->fraction : 1.0f);
      pos.y += lift;
    }
    pos = Slide(pos, walk, false).position;
    const float settle = lift + fall;
    const float reach = settle + (fromGround ? step : 0.0f);
    if (const auto ground = sweep(pos, kUp * -reach); ground && IsGround(*ground, pos)) {
      Outcome out;
      out.position = pos - kUp * (reach * ground->fraction);
      out.grounded = true;
      out.groundHeight = ground->point.y;
      return out;
    }
    return Slide(pos, kUp * -settle, true);
  }
};

}  // namespace

ColliderShape CharacterCapsule::Shape() const {
  const Vec3 s = glm::abs(transform().lossyScale());
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = 1;
  shape.radius = std::abs(radius) * std::max(s.x, s.z);
  shape.height = std::abs(height) * s.y;
  return shape;
}

Vec3 CharacterCapsule::WorldCenter() const { return transform().position() + center * transform().lossyScale(); }

void CharacterCapsule::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  AppendShapeTriangles(Shape(), WorldCenter(), WorldRotation(), vertices, indices);
}

void CharacterCapsule::SimpleMove(const Vec3& move) {
  if (!isActiveAndEnabled()) return;
  const float dt = world().time().deltaTime();
  if (!(dt > 0)) {
    velocity_ = Vec3(0);
    return;
  }
  Physics& physics = world().Get<Physics>();
  physics.Sync();
  const ColliderShape shape = Shape();
  // The sweeps use the capsule grown by the skin, so that the real one keeps that gap.
  const float sweepRadius = shape.radius + std::max(0.0f, skinWidth);
  const float cylinder = std::max(0.0f, shape.height - 2 * shape.radius);
  const auto cast = [&](bool line) {
    return [&, line](const Vec3& from, const Vec3& motion) -> std::optional<Hit> {
      const auto hit = line ? physics.RayCharacter(*this, from, from + motion)
                            : physics.SweepCharacter(*this, sweepRadius, cylinder, from, from + motion);
      if (!hit) return std::nullopt;
      return Hit{hit->fraction, hit->normal, hit->point};
    };
  };
  const Mover mover{cast(false), cast(true), std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f,
                    std::max(0.0f, stepOffset)};

  const Vec3 start = WorldCenter();
  Vec3 pos = start;
  // Out of whatever moved into it since the last move: a door swung into it, a beam above
  // it as it stood up.
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    const Vec3 push = physics.CharacterPenetration(*this, sweepRadius, cylinder, pos);
    if (push == Vec3(0)) break;
    pos += push;
  }

  if (grounded_) fallSpeed_ = 0;
  fallSpeed_ += kGravity * dt;
  const Vec3 walk(move.x * dt, 0, move.z * dt);
  const float fall = fallSpeed_ * dt;
  Outcome outcome;
  if (grounded_ && glm::length(walk) > kMinMove && mover.step > 0) {
    // A step counts only onto ground no higher than the step offset above the feet, and
    // only when it gets further than walking on without it: the lift can run the head
    // into a lintel that the plain walk passes under.
    const float feet = pos.y - (cylinder * 0.5f + sweepRadius);
    const Outcome stepped = mover.Move(pos, walk, fall, true, true);
    const Outcome plain = mover.Move(pos, walk, fall, true, false);
    const auto progress = [&](const Outcome& o) { return glm::length(Vec3(o.position.x - pos.x, 0, o.position.z - pos.z)); };
    const bool stepHolds = stepped.grounded && stepped.groundHeight - feet <= mover.step + kStepTolerance;
    outcome = stepHolds && progress(stepped) > progress(plain) + kMinMove ? stepped : plain;
  } else {
    outcome = mover.Move(pos, walk, fall, grounded_, false);
  }
  pos = outcome.position;
  grounded_ = outcome.grounded;
  if (grounded_) fallSpeed_ = 0;

  transform().SetPosition(transform().position() + (pos - start));
  velocity_ = (pos - start) / dt;
}

CRYPT_REGISTER_TYPE(CharacterCapsule) {
  t.Base<Collider>();
  t.Field("height", &CharacterCapsule::height).Range(0, 1e3);
  t.Field("radius", &CharacterCapsule::radius).Range(0, 1e3);
  t.Field("stepOffset", &CharacterCapsule::stepOffset).Range(0, 1e3);
  t.Field("slopeLimit", &CharacterCapsule::slopeLimit).Range(0, 90);
  t.Field("skinWidth", &CharacterCapsule::skinWidth).Range(0, 1e3);
  t.Method("SetHeight", &CharacterCapsule::SetHeight);
}

}  // namespace engine
