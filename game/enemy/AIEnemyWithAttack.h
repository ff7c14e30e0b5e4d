#pragma once
// A second, simpler enemy: it wanders to random reachable points around where it started,
// runs at the player once the player is within seeDistance and attacks on a cooldown
// within attackDistance. It goes by straight distance alone, so walls do not hide the
// player from it; its attack only sets the animator's flag and logs the blow.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/reflect/FieldCodec.h"

namespace game {

class AIEnemyWithAttack : public engine::Component {
 public:
  enum class AIState { Wander = 0, Chase = 1, Attack = 2 };

  float wanderRadius = 500;
  float seeDistance = 10;
  float attackDistance = 2;
  float wanderWaitTime = 2;
  float attackCooldown = 1.5f;
  // Game time of the last attack's start.
  float lastAttackTime = 0;
  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> animator;
  // The world's player (engine::World::player) when the level leaves it unset.
  engine::Ref<engine::Transform> player;
  engine::Vec3 wanderCenter{0};
  AIState currentState = AIState::Wander;

  void Start() override;

  // Runs the current state's routine, waits a frame and starts over, for good.
  engine::Sequence StateMachine();
  engine::Sequence Wander();
  engine::Sequence Chase();
  engine::Sequence Attack();
  // One partial turn towards the player.
  void FaceTarget();
  // A random point on the navmesh near `center`, or `center` when there is none.
  engine::Vec3 GetRandomPoint(const engine::Vec3& center, float radius);

 private:
  float DistanceToPlayer() const;
  void SetFlags(bool walking, bool running);
};

}  // namespace game

template <> struct engine::EnumNames<game::AIEnemyWithAttack::AIState> {
  static constexpr std::pair<const char*, int> values[] = {{"Wander", 0}, {"Chase", 1}, {"Attack", 2}};
};
