/*
 * Drives an attacker through three coroutine routines, one per state, that StateMachine runs in
 * turn. A routine does not call the next one: it sets currentState and returns, and the loop
 * enters the new routine a frame later. Start launches the loop only when both the agent and the
 * player are found, which is why the routines use the agent unchecked. DistanceToPlayer decides
 * the state changes; once the player is gone it gives infinity, which leads from Attack through
 * Chase back to Wander.
 */
#include "game/enemy/AIEnemyWithAttack.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"

namespace game {

namespace {
// Close enough to a wander point to count as there.
constexpr float kArrived = 0.5f;
// Kept from the first attack on.
constexpr float kAttackStoppingDistance = 1.0f;
// Share of the remaining turn per second, not degrees; FaceTarget multiplies it by the frame time.
constexpr float kTurnRate = 5;
}  // namespace

void AIEnemyWithAttack::Start() {
  agent = engine::Ref<engine::NavAgent>(GetComponent<engine::NavAgent>());
  animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  // A player set by the level is kept; the world's own is only the fallback.
  if (!player)
    if (engine::GameObject* found = world().player())
      player = engine::Ref<engine::Transform>(&found->transform());
  wanderCenter = transform().position();
  currentState = AIState::Wander;
  if (!agent || !player) {
    ReportLevelFault(*this, !agent ? "no NavAgent on the attacker's object; it stands still"
                                   : "no player (tag \"Player\") to go after; it stands still");
    return;
  }
  StartSequence(StateMachine());
}

float AIEnemyWithAttack::DistanceToPlayer() const {
  // The player may be removed while the attacker runs: then it is out of every range.
  if (!player) return std::numeric_limits<float>::infinity();
  // Height counts too, so a player on a floor above can be out of range while straight overhead.
  return glm::distance(transform().position(), player->position());
}

void AIEnemyWithAttack::SetFlags(bool walking, bool running) {
  if (!animator) return;
  animator->SetBool("isWalking", walking);
  animator->SetBool("isAttacking", false);
  animator->SetBool("isRun", running);
}

engine::Sequence AIEnemyWithAttack::StateMachine() {
  for (;;) {
    switch (currentState) {
      case AIState::Wander: co_await Wander(); break;
      case AIState::Chase: co_await Chase(); break;
      case AIState::Attack: co_await Attack(); break;
    }
    // A routine can return without having waited, as Chase does when the player is already out of
    // range, so this wait gives every pass at least one frame.
    co_await engine::NextFrame{};
  }
}

engine::Sequence AIEnemyWithAttack::Wander() {
  agent->isStopped = false;
  agent->SetDestination(GetRandomPoint(wanderCenter, wanderRadius));
  SetFlags(true, false);
  while (currentState == AIState::Wander) {
    const float d = DistanceToPlayer();
    // The nearer range is tested first because it lies inside the wider one: with the defaults of
    // 2 and 10, a player at 1.5 meets both and is attacked, while one at 6 is chased.
    if (d <= attackDistance) {
      currentState = AIState::Attack;
      co_return;
    }
    if (d <= seeDistance) {
      currentState = AIState::Chase;
      co_return;
    }
    // The distance counts only once the path is ready. The range tests above do not run during the
    // pause that follows, so a player who comes close then is noticed when it ends.
    if (!agent->pathPending() && agent->remainingDistance() < kArrived) {
      co_await engine::WaitSeconds{wanderWaitTime};
      agent->SetDestination(GetRandomPoint(wanderCenter, wanderRadius));
    }
    co_await engine::NextFrame{};
  }
}

engine::Sequence AIEnemyWithAttack::Chase() {
  agent->isStopped = false;
  SetFlags(false, true);
  while (currentState == AIState::Chase) {
    const float d = DistanceToPlayer();
    if (d <= attackDistance) {
      currentState = AIState::Attack;
      co_return;
    }
    if (d > seeDistance) {
      currentState = AIState::Wander;
      co_return;
    }
    // A missing player is at infinite distance and has already caused a return above, so with a
    // finite seeDistance the handle is set here.
    agent->SetDestination(player->position());
    co_await engine::NextFrame{};
  }
}

engine::Sequence AIEnemyWithAttack::Attack() {
  agent->isStopped = true;
  agent->stoppingDistance = kAttackStoppingDistance;
  if (animator) {
    // "isWalking" stays as it was: an attack straight from wandering keeps it up.
    animator->SetBool("isAttacking", false);
    animator->SetBool("isRun", false);
  }
  FaceTarget();
  while (currentState == AIState::Attack) {
    if (DistanceToPlayer() > attackDistance) {
      if (animator) animator->SetBool("isAttacking", false);
      currentState = AIState::Chase;
      co_return;
    }
    const float now = static_cast<float>(world().time().time());
    // lastAttackTime outlives this routine, so leaving and coming back does not shorten the
    // cooldown. After a blow at 10.0 with a cooldown of 1.5 the next comes at 11.5 at the
    // earliest, even if the player stepped out and returned at 10.8.
    if (now >= lastAttackTime + attackCooldown) {
      if (animator) animator->SetBool("isAttacking", true);
      world().log().Info("Attacking Player!");
      lastAttackTime = now;
    }
    co_await engine::NextFrame{};
  }
}

void AIEnemyWithAttack::FaceTarget() {
  if (!player) return;
  const engine::Vec3 v = player->position() - transform().position();
  const float length = glm::length(v);
  const engine::Vec3 n = length > 1e-5f ? v / length : engine::Vec3(0);
  const engine::Vec3 flat(n.x, 0, n.z);
  const engine::Quat target = glm::length(flat) > 0 ? engine::LookRotation(flat) : engine::Identity();
  // At 60 frames a second this is about 0.083 of the remaining angle. The clamp matters for frames
  // longer than 0.2 seconds, which would otherwise turn past the target.
  const float t = std::clamp(world().time().deltaTime() * kTurnRate, 0.0f, 1.0f);
  transform().SetRotation(engine::Slerp(transform().rotation(), target, t));
}

// The random point may lie off the navmesh, so it is moved to a reachable one within another
// radius; the result can thus end up as far as twice the radius from the centre.
engine::Vec3 AIEnemyWithAttack::GetRandomPoint(const engine::Vec3& center, float radius) {
  const engine::Vec3 p = center + world().random().InsideUnitSphere() * radius;
  return world().Get<engine::Navigation>().SamplePosition(p, radius).value_or(center);
}

// Running state is registered beside the settings. Start overwrites wanderCenter and currentState,
// but lastAttackTime keeps the value it was loaded with.
CRYPT_REGISTER_TYPE(AIEnemyWithAttack) {
  t.Field("wanderRadius", &AIEnemyWithAttack::wanderRadius);
  t.Field("seeDistance", &AIEnemyWithAttack::seeDistance);
  t.Field("attackDistance", &AIEnemyWithAttack::attackDistance);
  t.Field("wanderWaitTime", &AIEnemyWithAttack::wanderWaitTime);
  t.Field("attackCooldown", &AIEnemyWithAttack::attackCooldown);
  t.Field("lastAttackTime", &AIEnemyWithAttack::lastAttackTime);
  t.Field("agent", &AIEnemyWithAttack::agent);
  t.Field("animator", &AIEnemyWithAttack::animator);
  t.Field("player", &AIEnemyWithAttack::player);
  t.Field("wanderCenter", &AIEnemyWithAttack::wanderCenter);
  t.Field("currentState", &AIEnemyWithAttack::currentState);
}

}  // namespace game
