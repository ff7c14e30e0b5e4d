#pragma once
// Walks its object along the navmesh to a destination. SetDestination asks for a path;
// the path is planned in the navigation phase of the frame (pathPending until then; of
// several requests before it, the last is planned), and from then on the agent moves its
// Transform along the path in that phase, by scaled time: it speeds up to `speed` at
// `acceleration`, brakes so as to stop `stoppingDistance` short of the end, and turns about
// the vertical to face where it goes at `angularSpeed`. Its position is its feet on the mesh.
//
// A destination off the mesh, or beyond a closed doorway, brings it as near as it can get.
// While the component is disabled the agent neither moves nor takes destinations;
// disabling it drops its path.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class dtPathCorridor;

namespace engine {

class Navigation;

class NavAgent : public Component {
 public:
  NavAgent();
  ~NavAgent() override;

  float speed = 3.5f;
  float acceleration = 8;
  float angularSpeed = 120;  // degrees per second
  float stoppingDistance = 0;
  // The agent's body; the mesh itself is built for the level's agent settings.
  float radius = 0.4f;
  float height = 1.8f;
  // Slows down ahead of the end of the path so as to stop there rather than overshoot it.
  bool autoBraking = true;
  // Brakes to a stop where it is and stays, keeping its path.
  bool isStopped = false;

  // Asks for a path to `target`, planned in this frame's navigation phase (the next one,
  // between frames). False, changing nothing, while the agent is disabled or inactive or
  // the scene has no navmesh.
  bool SetDestination(const Vec3& target);
  // The last destination asked for.
  Vec3 destination() const { return destination_; }
  // Between SetDestination and the planning of its path.
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  // Along the path to its end; 0 without a path. Never infinite.
  float remainingDistance() const { return remaining_; }
  Vec3 velocity() const { return velocity_; }
  // Drops the path and any request; the agent stands where it is.
  void ResetPath();
  // Moves the agent at once to the nearest point of the mesh around `position` (or to
  // `position` itself when there is none, off the mesh), dropping its path.
  void Warp(const Vec3& position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;

  // The navigation phase: finds its place on a new mesh, plans, moves.
  void Advance(Navigation& nav, float dt);
  // Asks for the path to be planned again (a doorway changed).
  void Replan();
  bool Place(Navigation& nav, const Vec3& position);
  void Plan(Navigation& nav);
  void Move(Navigation& nav, float dt);
  void Turn(const Vec3& motion, float dt);
  // The path's length from the agent, and its first turns.
  float PathLength(Navigation& nav, Vec3* corners, int& cornerCount);
  void Stand();

  std::unique_ptr<dtPathCorridor> corridor_;
  Vec3 destination_{0};
  Vec3 velocity_{0};
  float speed_ = 0;  // along the path
  float remaining_ = 0;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool placed_ = false;
  bool warnedOffMesh_ = false;
  uint64_t meshVersion_ = 0;
  // Where the agent last put its Transform; anything else moved it.
  Vec3 placedAt_{0};
};

}  // namespace engine
