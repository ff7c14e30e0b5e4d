#pragma once
// The stalker. Every frame it senses the player, chases or searches, opens doors in its
// way, patrols its waypoints, inspects a hiding place it was told of, and drives the catch.
// Several steps may ask for a destination in one frame; the agent follows the last request,
// so later steps override earlier ones.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavAgent.h"
#include "engine/reflect/FieldCodec.h"
#include "game/common/Sound.h"
#include "game/player/HidePlace.h"
#include "game/player/PlayerController.h"

namespace game {

// The step of a search. atHidePlace stays after an inspection that found the place empty,
// which keeps the stalker from searching again until it next sees the player.
enum class SearchState { none = 0, lookingAround = 1, atHidePlace = 2 };

// The step of a catch. struck and struckInBed are final until RestartEnemyStats.
enum class CatchPlayerState { none = 0, turning = 1, struck = 2, foundHidden = 3, struckInBed = 4 };

class Enemy : public engine::Component {
 public:
  engine::Ref<PlayerController> player;
  // A point on the head: the field of view and the door probe start here.
  engine::Ref<engine::Transform> head;
  // Carried as a setting; the sight ray uses the default layers.
  engine::LayerMask searchLayers;
  engine::Ref<engine::NavAgent> agent;
  float magnit = 0;
  engine::Ref<engine::Animator> animator;
  engine::LayerMask doorsLayer;
  float seeDistance = 0;
  // The band of angles from the head's forward direction inside which the player is in view.
  engine::Vec2 enemyFOV{0};
  float closeDistance = 0;
  float lostTime = 0;
  float patrolTime = 0;
  float walkSpeed = 0;
  bool seePlayer = false;
  bool chasePlayer = false;
  bool searchPlayer = false;
  SearchState searchState = SearchState::none;
  engine::Ref<HidePlace> playerHidePlace;
  std::vector<SoundClip> footSteps;
  SoundClip catchSound;
  SoundClip hitSound;
  engine::Ref<engine::AudioSource> AS;
  std::vector<engine::Ref<engine::Transform>> wayPoints;
  // How long it stands at a hiding place before it decides.
  float wayPointWaitTime = 0;
  int wpID = -1;
  float playerLookSpeed = 0;
  float catchDistance = 0;
  // turning and struck serve the open catch and the chest alike.
  CatchPlayerState catchPlayerState = CatchPlayerState::none;
  // The point to search next; the zero vector means none.
  engine::Vec3 lastSawPoint{0};

  void Awake() override;
  void Update() override;

  void SendHidePlace();
  void PatrolWayPoints();
  void CheckHidePlace();
  void CheckLastPoint();
  void CallEnemy(const engine::Vec3& pos);
  void SearchPlayer();
  bool PlayerRaycast();
  bool PlayerFOV();
  void CatchingPlayer();
  void DoorCheck();
  void ResetSearchStates();
  void EnemySetDestination(const engine::Vec3& pos);
  void RestartEnemyStats();
  void FootStepPlay();
  void PlayAnimationSound();

  engine::Sequence WaitLostTime();
  engine::Sequence WaitPatrolTime(int state);
  engine::Sequence WaitOnHidePlace();

  static bool IsNone(const engine::Vec3& point);

 private:
  bool Hears();
  bool Sees();
  // Whether the player's body reaches within seeDistance, so that a sight ray could hit it.
  bool PlayerWithinSight();
  // The nearest navmesh point within `radius` of `point`, or the point itself.
  engine::Vec3 Snap(const engine::Vec3& point, float radius);
  void CatchInTheOpen();
  void TurnTowardsEachOther();
  void CatchAtHidingPlace();
  void SetAgentEnabled(bool enabled);
};

}  // namespace game

template <> struct engine::EnumNames<game::SearchState> {
  static constexpr std::pair<const char*, int> values[] = {{"none", 0}, {"lookingAround", 1}, {"atHidePlace", 2}};
};

template <> struct engine::EnumNames<game::CatchPlayerState> {
  static constexpr std::pair<const char*, int> values[] = {
      {"none", 0}, {"turning", 1}, {"struck", 2}, {"foundHidden", 3}, {"struckInBed", 4}};
};
