#pragma once
// The player's first-person body: a character capsule that walks, a camera child that
// pitches while the body yaws, crouching with eased heights, hard landings that lock the
// legs for a while, footsteps, and the way out of a hiding place. The stalker reads
// `crouch`, `hidePlace`, `playerMoving` and `canBeCatchen`.
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/CharacterCapsule.h"
#include "game/common/Sound.h"
#include "game/player/GameControll.h"
#include "game/player/HidePlace.h"
#include "game/player/Inventory.h"

namespace game {

// The player's part of a catch, as the stalker asks for it: caught (frozen and stood up,
// in the open or in a chest), struck (the camera's hit clip), caught in a bed (frozen
// where it lies, with the bed's own camera clip).
enum class PlayerCatch { caught = 1, struck = 2, caughtInBed = 3 };

class PlayerController : public engine::Component {
 public:
  engine::Ref<GameControll> gameControll;
  engine::Ref<Inventory> inventory;
  float walkSpeed = 0;
  float crouchSpeed = 0;
  // Frozen for good (caught): only canBeCatchen is refreshed.
  bool locked = false;
  // Look only (hidden, or legs broken).
  bool lockedMovement = false;
  // The capsule was grounded at the start of this frame's update.
  bool canBeCatchen = false;
  engine::Ref<engine::CharacterCapsule> characterController;
  float moveSpeed = 0;
  bool playerMoving = false;
  float mouseSensetivity = 0;
  engine::Ref<engine::Transform> cameraTransform;
  // Accumulated pitch and yaw input, in degrees.
  float clampX = 0;
  float clampY = 0;
  engine::Ref<engine::AnimationPlayer> cameraAnimation;
  std::string cameraHitAnimName;
  std::string cameraIdleAnimName;
  std::string cameraMoveAnimName;
  float lerpSpeed = 10;
  float normalHeight = 0;
  float crouchHeight = 0;
  float cameraNormalOffset = 0;
  float cameraCrouchOffset = 0;
  engine::LayerMask obstacleLayers;
  bool clampByY = false;
  engine::Vec2 clampXaxis{0};
  engine::Vec2 clampYaxis{0};
  float legsFixTime = 0;
  bool crouch = false;
  engine::Ref<HidePlace> hidePlace;
  engine::Ref<engine::AudioSource> AS;
  std::vector<SoundClip> footSteps;
  SoundClip legBreakSound;
  bool legBreak = false;

  void Awake() override;
  void Update() override;

  void Controll();
  void PlayerLegsBreak();
  void Hide(int state);
  void CatchPlayer(PlayerCatch state, const std::string& camHitName);
  void Movement();
  void CameraRotation();
  void ClampXAxis(float value);
  void ClampYAxis(float value);
  void SetCrouch();
  float CheckDistance();
  void HidePlaceExit();
  void FootStepPlay();
  engine::Sequence WaitLegsFix();

  // Falling at this vertical velocity, the next landing breaks the legs.
  static bool FallingHard(float verticalVelocity);

 private:
  void DropHeldItem();
  // Walking has stopped for a reason other than standing still (hidden, legs broken,
  // caught, in the air): the move clip, and with it the footsteps, gives way to idle.
  void StopWalkCycle();
  void SetCameraHeight(float height);
};

}  // namespace game
