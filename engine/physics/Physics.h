#pragma once
// The physics of one world, on Bullet. One Bullet world holds the colliders and bodies of
// every scene (the active one and the kept objects), so that the player kept across loads
// walks on, sees and triggers the level's colliders; a scene being unloaded takes its
// colliders out first.
//
// Each frame, in Phase::Physics, the world advances in fixed steps of
// world.time().fixedDeltaTime() through the frame's scaled time (none at time scale 0).
// Before each step static colliders and kinematic or carried bodies are moved to their
// Transforms; after it dynamic bodies drive theirs, and trigger enter/exit and
// contact-begin calls go to the components of both objects.
//
// Queries report the nearest hit on a collider whose object's layer is in the mask;
// disabled colliders and inactive objects do not exist for them. A query ignores colliders
// it starts inside (or within a millimetre of): an eye ray from inside its own body, a
// sphere cast from the feet through the floor, report what lies beyond.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterCapsule;
class Collider;
class Component;
class RigidBody;
class Transform;
class World;
struct BodyProxy;
struct BulletWorld;
struct ColliderProxy;
struct ColliderShape;
struct TransformWatch;

class Physics : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder{Phase::Physics};
  explicit Physics(World& world);
  ~Physics() override;

  // Whether queries see trigger colliders.
  bool queriesHitTriggers = true;

  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    LayerMask mask = LayerMask::Default());
  std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                       LayerMask mask = LayerMask::Default());

  // Objects on layers that ignore each other neither collide nor trigger; every pair of
  // layers collides until told otherwise.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const;

  // Bodies fall by this; a level sets it with settings.physics.gravity.
  Vec3 gravity() const;
  void SetGravity(const Vec3& gravity);

  void Run(Phase phase) override;
  void OnSceneUnloading(Scene& scene) override;
  void OnSceneLoaded(Scene& scene) override;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterCapsule;

  using PairKey = std::pair<uint64_t, uint64_t>;
  struct Pair {
    Ref<Collider> a, b;
  };
  // What one step found about a pair of colliders with contact points.
  struct Sample {
    Collider* a;
    Collider* b;
    bool trigger;
    float distance;  // the deepest point's
    Vec3 point;
    Vec3 velocityA, velocityB;
  };
  struct Event {
    enum class Kind { Enter, Exit, Contact } kind;
    Ref<Collider> a, b;
    bool bothSides = true;  // else only `a` hears it
    Vec3 point{0};
    Vec3 velocityA{0}, velocityB{0};
  };
  // A character sweep's or probe's first blocking hit.
  struct SweepHit {
    float fraction;
    Vec3 normal;
    Vec3 point;
  };

  void Add(Collider& collider);
  // `notify`: the other parties of its overlaps hear OnTriggerExit.
  void Remove(Collider& collider, bool notify = true);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);

  // Brings Bullet up to date with what changed since the last sync: colliders that joined
  // or whose Transforms moved (and, after bodies came or went, every collider), and the
  // bodies they belong to. Queries call it, so its cost follows what moved, not the level.
  void Sync();
  // Before the step: also every body's mode, mass and gravity, which change by field.
  void SyncFrame();
  TransformWatch& WatchOf(Transform& transform);
  // Lets the Transform go once nothing registered is left on it.
  void Unwatch(TransformWatch& watch);
  void SyncCollider(ColliderProxy& proxy);
  void SyncBody(BodyProxy& proxy);
  void BuildShape(ColliderProxy& proxy, const ColliderShape& shape);
  void RebuildBody(BodyProxy& proxy);
  // Mass, flags and gravity for the body's mode; `switched`: it just changed mode, so it starts at rest.
  void ApplyMode(BodyProxy& proxy, bool switched);
  void PlaceBody(BodyProxy& proxy);
  void UpdateMemberPoses(BodyProxy& proxy);
  // Takes a collider out of Bullet (its own object, or its body's compound).
  void Detach(ColliderProxy& proxy);
  void AddToWorld(ColliderProxy& proxy);
  void AddToWorld(BodyProxy& proxy);
  void RemoveFromWorld(BodyProxy& proxy);

  void Step(float dt);
  void WriteBack();
  void SampleContacts();
  void FinishStep();
  void Deliver(const std::vector<Event>& events);
  // Calls `call` on the components of the collider's object, and of its rigid body's object.
  template <class Call> void Notify(Collider& receiver, const Call& call);
  // Ends the collider's overlaps and contacts; exits go to the other parties still there.
  void EndPairs(Collider& collider);

  std::optional<SweepHit> SweepCharacter(const CharacterCapsule& who, float radius, float cylinder, const Vec3& from,
                                         const Vec3& to);
  std::optional<SweepHit> RayCharacter(const CharacterCapsule& who, const Vec3& from, const Vec3& to);
  // The shortest push out of what the character overlaps, (0) when it overlaps nothing.
  Vec3 CharacterPenetration(const CharacterCapsule& who, float radius, float cylinder, const Vec3& at);

  World& world_;
  std::array<uint32_t, 32> layerMasks_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  // Declared after the proxies, so that Bullet lets go of their objects before they go.
  std::unique_ptr<BulletWorld> bullet_;
  // Bumped when a body comes or goes, so that colliders work out their body again.
  uint64_t structure_ = 1;
  // Every collider is looked at in the next sync: bodies came or went, or layers changed.
  bool syncAll_ = true;
  std::unordered_map<const Transform*, std::unique_ptr<TransformWatch>> watches_;
  // Watches whose Transform moved since the last sync, each once.
  std::vector<TransformWatch*> moved_;
  float accumulator_ = 0;
  bool settingsRead_ = false;
  // Trigger pairs that have had their enter, and solid pairs touching; keyed by instance ids.
  std::map<PairKey, Pair> overlaps_;
  std::map<PairKey, Pair> contacts_;
  std::map<PairKey, Sample> samples_;
  // The scene being unloaded: its objects hear nothing more.
  Scene* unloading_ = nullptr;
};

}  // namespace engine
