/*
 * Senses the player and turns the result into destinations, animator values and the stages of a
 * catch. Update runs the steps in a fixed order: sensing writes seePlayer and lastSawPoint, which
 * the catch, the search and the patrol then read. Delays run as sequences that change the same
 * fields later, so a sighting, a new patrol choice, a hiding-place catch and a restart first stop
 * those still waiting. A wpID of -1 means that no waypoint is chosen. While the agent is switched
 * off, at a hiding place or during a catch, EnemySetDestination does nothing.
 */
#include "game/enemy/Enemy.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/enemy/IKControl.h"
#include "game/world/DoorSiders.h"

namespace game {

using engine::Vec3;

namespace {
// Squared length below (1e-5)^2: the point counts as unset.
constexpr float kNoneSquared = 9.99999944e-11f;
constexpr float kLookAroundDistance = 2.0f;
constexpr float kHeardSnapRadius = 1.0f;
constexpr float kSearchSnapRadius = 1.5f;
constexpr float kDoorProbeLength = 1.0f;
constexpr float kCatchTurnDoneDegrees = 4.0f;

Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v;
}
}  // namespace

// The world origin itself counts as unset, so it cannot serve as a point to search.
bool Enemy::IsNone(const Vec3& point) { return glm::dot(point, point) < kNoneSquared; }

// Overwrites whatever the level data held in these two fields, so the stalker starts with no
// waypoint and nothing to search. The agent is tested because this runs ahead of the completeness
// check in Update.
void Enemy::Awake() {
  if (agent) agent->speed = walkSpeed;
  wpID = -1;
  lastSawPoint = Vec3(0);
}

void Enemy::Update() {
  // The steps below use player, head, agent and animator without testing them, so this check has
  // to come first.
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  SearchPlayer();
  CatchingPlayer();
  DoorCheck();
  CheckLastPoint();
  PatrolWayPoints();
  CheckHidePlace();
  if (agent->enabled()) {
    magnit = glm::length(agent->velocity());
    animator->SetFloat("Magnitude", magnit);
  } else {
    animator->SetFloat("Magnitude", 0);
  }
}

Vec3 Enemy::Snap(const Vec3& point, float radius) {
  return world().Get<engine::Navigation>().SamplePosition(point, radius).value_or(point);
}

void Enemy::SetAgentEnabled(bool enabled) { agent->SetEnabled(enabled); }

// The first thing the ray meets must be the player's own object: a wall in between, or a player
// beyond seeDistance, gives false.
bool Enemy::PlayerRaycast() {
  const Vec3 from = transform().position();
  const Vec3 to = player->transform().position();
  const auto hit = world().Get<engine::Physics>().Raycast(from, to - from, seeDistance);
  return hit && hit->gameObject == &player->gameObject();
}

bool Enemy::PlayerFOV() {
  const Vec3 v = player->transform().position() - head->position();
  const float angle = engine::AngleBetween(v, head->forward());
  // The angle has no sign, so left and right count alike: with a band of 0 to 60, a player 45
  // degrees to either side is in view and one at 75 is not.
  return enemyFOV.x <= angle && angle <= enemyFOV.y;
}

bool Enemy::PlayerWithinSight() {
  const auto colliders = player->gameObject().GetComponents<engine::Collider>();
  const auto* body = player->GetComponent<engine::CharacterCapsule>();
  // Only the capsule's reach is known cheaply; any other collider is left to the ray.
  if (colliders.size() != 1 || !body) return true;
  const engine::ColliderShape shape = body->Shape();
  const Vec3 at = player->transform().position();
  // A bound on how far the capsule extends from the player's position. With the centre 1 above it,
  // height 2 and radius 0.3, the reach is 1 + 1 = 2, so a seeDistance of 10 rules the ray out
  // beyond 12.
  const float reach = glm::length(body->WorldCenter() - at) + std::max(shape.height * 0.5f, shape.radius);
  return glm::distance(transform().position(), at) <= seeDistance + reach;
}

// The cheap tests first: the ray is the dearest part of a stalker's frame.
bool Enemy::Sees() { return !player->hidePlace && PlayerFOV() && PlayerWithinSight() && PlayerRaycast(); }

bool Enemy::Hears() {
  // Crouching halves the range, from 6 to 3 for example. A hidden or motionless player makes no
  // sound, and because the last test is the sight ray, a wall silences the player too.
  const float range = player->crouch ? closeDistance * 0.5f : closeDistance;
  if (glm::distance(transform().position(), player->transform().position()) > range) return false;
  if (player->hidePlace) return false;
  if (!player->playerMoving) return false;
  return PlayerRaycast();
}

void Enemy::SearchPlayer() {
  // Hearing sets a point to search and does not start a chase.
  if (!seePlayer && Hears()) lastSawPoint = Snap(player->transform().position(), kHeardSnapRadius);

  if (Sees()) {
    seePlayer = true;
    chasePlayer = true;
    ResetSearchStates();
    // A WaitLostTime still running would clear chasePlayer in the middle of the new chase, and a
    // pending pause would reset the search.
    StopAllSequences();
  } else if (seePlayer && !searchPlayer) {
    // chasePlayer stays true, so the stalker keeps following the player's real position until
    // WaitLostTime ends: with a lostTime of 3, for three seconds after losing sight. searchPlayer
    // meanwhile keeps PatrolWayPoints from choosing a waypoint, which would stop that sequence.
    seePlayer = false;
    searchPlayer = true;
    StartSequence(WaitLostTime());
  }
  if (seePlayer || chasePlayer) EnemySetDestination(player->transform().position());
}

engine::Sequence Enemy::WaitLostTime() {
  co_await engine::WaitSeconds{lostTime};
  // Where the player is now, not where they were last seen.
  lastSawPoint = Snap(player->transform().position(), kHeardSnapRadius);
  chasePlayer = false;
}

void Enemy::CheckLastPoint() {
  if (seePlayer || IsNone(lastSawPoint) || searchState != SearchState::none) return;
  lastSawPoint = Snap(lastSawPoint, kSearchSnapRadius);
  EnemySetDestination(lastSawPoint);
  if (glm::distance(transform().position(), lastSawPoint) <= kLookAroundDistance) {
    // Its own position as the destination brings the agent to a halt.
    EnemySetDestination(transform().position());
    searchState = SearchState::lookingAround;
    lastSawPoint = Vec3(0);
    // Has to follow EnemySetDestination, which clears this flag.
    animator->SetBool("Patrol", true);
    StartSequence(WaitPatrolTime(1));
  }
}

void Enemy::PatrolWayPoints() {
  if (wpID != -1 && (wpID < 0 || wpID >= static_cast<int>(wayPoints.size()))) {
    // Set from outside (the console, a script), or the list shrank under the patrol: choose again.
    ReportLevelFault(*this, "wpID " + std::to_string(wpID) + " is outside wayPoints");
    wpID = -1;
  }
  if (!seePlayer && !searchPlayer && wpID == -1) {
    // Several pauses from the last waypoint may still be waiting. Left running, each would set
    // wpID back to -1 and cut the new leg short.
    StopAllSequences();
    // The upper bound is exclusive: four waypoints give 1, 2 or 3.
    const int a = world().random().Range(1, static_cast<int>(wayPoints.size()));
    engine::Transform* target = wayPoints[static_cast<size_t>(a)].get();
    // wpID is still -1 on this path, so a later frame draws again.
    if (!target) {
      ReportLevelFault(*this, "wayPoints has an empty entry");
      return;
    }
    EnemySetDestination(target->position());
    wpID = a;
    // Reorders the scene hierarchy and not wayPoints, so wpID keeps its meaning.
    target->SetAsFirstSibling();
  }
  if (wpID != -1) {
    engine::Transform* target = wayPoints[static_cast<size_t>(wpID)].get();
    if (target && glm::distance(transform().position(), target->position()) <= agent->stoppingDistance) {
      EnemySetDestination(transform().position());
      // One pause starts per frame spent here; the first to end moves the patrol on.
      StartSequence(WaitPatrolTime(0));
    }
  }
}

engine::Sequence Enemy::WaitPatrolTime(int state) {
  co_await engine::WaitSeconds{patrolTime};
  // State 1 is the look around at a searched point: a sound heard during it is dropped here. A
  // waypoint pause passes 0 and leaves such a point to be searched.
  if (state == 1) lastSawPoint = Vec3(0);
  ResetSearchStates();
}

// Leaves seePlayer, chasePlayer and lastSawPoint alone, so it can run during a sighting without
// ending the chase. The wpID of -1 is what makes PatrolWayPoints choose again.
void Enemy::ResetSearchStates() {
  wpID = -1;
  searchState = SearchState::none;
  searchPlayer = false;
  animator->SetBool("Patrol", false);
}

void Enemy::EnemySetDestination(const Vec3& pos) {
  if (!agent->enabled()) return;
  animator->SetBool("Patrol", false);
  agent->SetDestination(pos);
}

// Ignored while the player is in sight. Setting searchState to none lets CheckLastPoint act on the
// new point even during a look around or after an empty hiding place.
void Enemy::CallEnemy(const Vec3& pos) {
  if (seePlayer) return;
  lastSawPoint = Snap(pos, kHeardSnapRadius);
  searchState = SearchState::none;
}

// Copies the place the player is in at this moment, so it has to be called once player->hidePlace
// is set. Dropping the last point makes the hiding place the new goal.
void Enemy::SendHidePlace() {
  if (!player) return;
  lastSawPoint = Vec3(0);
  playerHidePlace = player->hidePlace;
}

void Enemy::CheckHidePlace() {
  if (!playerHidePlace || searchState == SearchState::atHidePlace) return;
  // The inspection is called off when the player has left, has changed to another place or is in
  // sight.
  if (!player->hidePlace || seePlayer || player->hidePlace.get() != playerHidePlace.get()) {
    playerHidePlace.Reset();
    return;
  }
  engine::Transform* spot = playerHidePlace->enemyPosition.get();
  if (!spot) {
    ReportLevelFault(*playerHidePlace, "enemyPosition is not set");
    return;
  }
  EnemySetDestination(spot->position());
  if (glm::distance(transform().position(), spot->position()) <= agent->stoppingDistance) {
    StartSequence(WaitOnHidePlace());
    searchState = SearchState::atHidePlace;
    transform().SetRotation(spot->rotation());
    // With the agent off, the stalker holds the spot's rotation and ignores other destinations
    // while it waits.
    SetAgentEnabled(false);
  }
}

engine::Sequence Enemy::WaitOnHidePlace() {
  co_await engine::WaitSeconds{wayPointWaitTime};
  // The player must still be in the place that was inspected. A hit just marks the state and
  // leaves the agent off, and CatchingPlayer then carries out the catch.
  if (player->hidePlace && player->hidePlace.get() == playerHidePlace.get()) {
    catchPlayerState = CatchPlayerState::foundHidden;
  } else {
    SetAgentEnabled(true);
    playerHidePlace.Reset();
  }
}

void Enemy::CatchingPlayer() {
  // Each block sees the state the one before it wrote in this frame.
  if (catchPlayerState == CatchPlayerState::none) CatchInTheOpen();
  if (catchPlayerState == CatchPlayerState::turning) TurnTowardsEachOther();
  // Coming last, a catch that sets turning here begins its turn in the next frame, whereas one in
  // the open begins it in the same frame.
  if (catchPlayerState == CatchPlayerState::foundHidden) CatchAtHidingPlace();
}

void Enemy::CatchInTheOpen() {
  if (!seePlayer || !player->canBeCatchen) return;
  if (glm::distance(transform().position(), player->transform().position()) > catchDistance) return;
  PlaySoundAt(world(), catchSound, transform().position());
  player->CatchPlayer(PlayerCatch::caught, {});
  catchPlayerState = CatchPlayerState::turning;
  SetAgentEnabled(false);
}

void Enemy::TurnTowardsEachOther() {
  engine::Transform* camera = player->cameraTransform.get();
  if (!camera) {
    ReportLevelFault(*player, "cameraTransform is not set");
    return;
  }
  // Degrees for this frame: a speed of 180 over 0.02 s gives 3.6. A camera 38 degrees off a still
  // target has 5.6 left after nine frames and 2 after ten, which ends the turn.
  const float step = world().time().deltaTime() * playerLookSpeed;
  const engine::Quat camTarget = engine::LookRotation(head->position() - camera->position());
  camera->SetRotation(engine::RotateTowards(camera->rotation(), camTarget, step));

  // Dropping the height keeps both bodies upright while they face each other; the camera alone
  // tilts towards the head.
  const Vec3 d = Flat(player->transform().position() - transform().position());
  const engine::Quat enemyTarget = engine::LookRotation(d);
  const engine::Quat playerTarget = engine::LookRotation(-d);
  transform().SetRotation(engine::RotateTowards(transform().rotation(), enemyTarget, step));
  player->transform().SetRotation(engine::RotateTowards(player->transform().rotation(), playerTarget, step));

  // Only the camera decides when the turn is done; the bodies then snap to their targets.
  if (engine::Angle(camera->rotation(), camTarget) > kCatchTurnDoneDegrees) return;
  transform().SetRotation(enemyTarget);
  player->transform().SetRotation(playerTarget);
  // Computed afresh because snapping the bodies can move the head and the camera, which would
  // leave camTarget out of date.
  camera->SetRotation(engine::LookRotation(head->position() - camera->position()));
  animator->SetInteger("HitID", 0);
  animator->SetTrigger("HitPlayer");
  // CatchingPlayer has no step for this state, so the strike is triggered once.
  catchPlayerState = CatchPlayerState::struck;
  if (player->cameraAnimation) player->cameraAnimation->Play(player->cameraHitAnimName);
}

void Enemy::CatchAtHidingPlace() {
  StopAllSequences();
  HidePlace* place = playerHidePlace.get();
  // The player may have left since the wait ended; the stalker then gets its agent back and
  // returns to normal.
  if (!place || player->hidePlace.get() != place) {
    SetAgentEnabled(true);
    playerHidePlace.Reset();
    catchPlayerState = CatchPlayerState::none;
    return;
  }
  if (place->hidePlaceType == HidePlaceType::bed) {
    if (auto* ik = GetComponent<IKControl>()) ik->ikActive = true;
    if (engine::Transform* spot = place->enemyPosition.get())
      transform().SetPositionAndRotation(spot->position(), spot->rotation());
    // Taken after the move to the spot, so the player faces where the stalker finally stands. A
    // bed catch has no gradual turn: player and camera are set at once.
    const Vec3 d = Flat(player->transform().position() - transform().position());
    const engine::Quat q = engine::LookRotation(-d);
    player->transform().SetRotation(q);
    if (player->cameraTransform) player->cameraTransform->SetRotation(q);
    animator->SetInteger("HitID", place->enemyAnimationState);
    animator->SetTrigger("HitPlayer");
    player->CatchPlayer(PlayerCatch::caughtInBed, place->cameraAnimationName);
    catchPlayerState = CatchPlayerState::struckInBed;
  } else {
    PlaySoundAt(world(), catchSound, transform().position());
    player->CatchPlayer(PlayerCatch::caught, {});
    catchPlayerState = CatchPlayerState::turning;
    SetAgentEnabled(false);
    if (place->hidePlaceAnimation) place->hidePlaceAnimation->Play(place->hidePlaceUnhideAnimationName);
  }
}

void Enemy::DoorCheck() {
  const auto hit = world().Get<engine::Physics>().Raycast(head->position(), head->forward(), kDoorProbeLength,
                                                          doorsLayer);
  if (!hit || !hit->gameObject) return;
  auto* side = hit->gameObject->GetComponent<DoorSiders>();
  // A door that has left the closed state is skipped, so standing before it does not trigger the
  // interaction again each frame.
  if (!side || !side->genDoor || side->genDoor->state != DoorState::closed) return;
  if (side->genDoor->locked) side->genDoor->UnlockDoor();
  side->InteractWithDoor();
}

// Releases the final catch states and gives the agent back. Sight, search and patrol fields keep
// their values, and the stalker stays where it is.
void Enemy::RestartEnemyStats() {
  StopAllSequences();
  if (auto* ik = GetComponent<IKControl>()) ik->ikActive = false;
  SetAgentEnabled(true);
  catchPlayerState = CatchPlayerState::none;
}

void Enemy::FootStepPlay() {
  // Three clips give 1 or 2; the list needs two entries for the draw to have a result.
  const int i = world().random().Range(1, static_cast<int>(footSteps.size()));
  AS->PlayOneShot(footSteps[static_cast<size_t>(i)]);
}

void Enemy::PlayAnimationSound() { PlaySoundAt(world(), hitSound, transform().position()); }

CRYPT_REGISTER_TYPE(Enemy) {
  t.Field("player", &Enemy::player).Required();
  t.Field("head", &Enemy::head).Required();
  t.Field("searchLayers", &Enemy::searchLayers);
  t.Sibling("agent", &Enemy::agent).Required();
  t.Field("magnit", &Enemy::magnit);
  t.Sibling("animator", &Enemy::animator).Required();
  t.Field("doorsLayer", &Enemy::doorsLayer);
  t.Field("seeDistance", &Enemy::seeDistance);
  t.Field("enemyFOV", &Enemy::enemyFOV);
  t.Field("closeDistance", &Enemy::closeDistance);
  t.Field("lostTime", &Enemy::lostTime);
  t.Field("patrolTime", &Enemy::patrolTime);
  t.Field("walkSpeed", &Enemy::walkSpeed);
  t.Field("seePlayer", &Enemy::seePlayer);
  t.Field("chasePlayer", &Enemy::chasePlayer);
  t.Field("searchPlayer", &Enemy::searchPlayer);
  t.Field("searchState", &Enemy::searchState);
  t.Field("playerHidePlace", &Enemy::playerHidePlace);
  // Entry 0 of both lists is never chosen.
  t.Field("footSteps", &Enemy::footSteps).MinCount(2, "clips");
  t.Field("catchSound", &Enemy::catchSound);
  t.Field("hitSound", &Enemy::hitSound);
  t.Sibling("AS", &Enemy::AS).Required();
  // With a single waypoint the draw from 1 up to the size would be empty, hence the minimum.
  t.Field("wayPoints", &Enemy::wayPoints).MinCount(2, "waypoints");
  t.Field("wayPointWaitTime", &Enemy::wayPointWaitTime);
  t.Field("wpID", &Enemy::wpID);
  t.Field("playerLookSpeed", &Enemy::playerLookSpeed);
  t.Field("catchDistance", &Enemy::catchDistance);
  t.Field("catchPlayerState", &Enemy::catchPlayerState);
  t.Field("lastSawPoint", &Enemy::lastSawPoint);
  t.Needs<IKControl>();
  t.Method("SendHidePlace", &Enemy::SendHidePlace);
  t.Method("PatrolWayPoints", &Enemy::PatrolWayPoints);
  t.Method("CheckHidePlace", &Enemy::CheckHidePlace);
  t.Method("CheckLastPoint", &Enemy::CheckLastPoint);
  t.Method("SearchPlayer", &Enemy::SearchPlayer);
  t.Method("CatchingPlayer", &Enemy::CatchingPlayer);
  t.Method("DoorCheck", &Enemy::DoorCheck);
  t.Method("ResetSearchStates", &Enemy::ResetSearchStates);
  t.Method("RestartEnemyStats", &Enemy::RestartEnemyStats);
  t.Method("FootStepPlay", &Enemy::FootStepPlay);
  t.Method("PlayAnimationSound", &Enemy::PlayAnimationSound);
  // Checks each index, entry 0 included, although the patrol does not draw that one.
  t.Rule([](const Enemy& e, engine::LintReport& r) {
    for (size_t i = 0; i < e.wayPoints.size(); ++i)
      if (!e.wayPoints[i]) r.Add("wayPoints", "entry " + std::to_string(i) + " is empty");
    // The door probe sees only doorsLayer: a side beyond it is a closed door walked through.
    for (const DoorSiders* side : e.gameObject().scene().FindObjectsOfType<DoorSiders>(true))
      if (!e.doorsLayer.Contains(side->gameObject().layer()))
        r.Add("doorsLayer", "door side \"" + side->gameObject().levelId() + "\" is on layer " +
                                std::to_string(side->gameObject().layer()) +
                                ", which doorsLayer leaves out: the stalker would walk through that door shut");
  });
}

}  // namespace game
