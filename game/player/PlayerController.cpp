/*
 * Drives the player each frame: look, leaving a hiding place, walking, then falls, crouching and
 * dropping the held item. Two locks gate that path: `locked`, set when the player is caught, stops
 * everything including the view, while `lockedMovement`, set by hiding or broken legs, still lets
 * the player look around and press "Unhide". Hide, PlayerLegsBreak and CatchPlayer change stance
 * at once, whereas an ordinary crouch is eased in by Controll. The only timed step is the leg-fix
 * wait, which hiding or being caught outright cancels.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PlayerTag.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

using engine::Vec3;

namespace {
// A look input so large that the turn overflows, or one that is not a number, turns
// nothing: a single bad frame must not lose the view for good.
float LookDelta(float axis, float rate, float dt) {
  // With an axis of 0.1, a rate of 200 and a frame of 0.02 s the turn is 0.4 degrees. A NaN let
  // through would fail both limit comparisons in CameraRotation and stay in the accumulated angle.
  const float delta = axis * rate * dt;
  return std::isfinite(delta) ? delta : 0.0f;
}
}  // namespace

void PlayerController::Awake() {
  // Pitch is counted from the camera's pose at the level's start, and moveSpeed is derived here,
  // so a value loaded for either is overwritten.
  clampX = 0;
  moveSpeed = walkSpeed;
}

void PlayerController::Update() {
  // The code below dereferences the references registered as Required without further tests, so it
  // relies on this check.
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  // Refreshed ahead of the lock tests, so it keeps following the ground while the player is
  // locked.
  canBeCatchen = characterController->isGrounded();
  if (locked) {
    StopWalkCycle();
    return;
  }
  // Looking comes before the exit, so the frame in which the player leaves still turns within the
  // hiding place's limits.
  CameraRotation();
  HidePlaceExit();
  // Read after HidePlaceExit: on the frame the player leaves a hiding place they already walk.
  if (lockedMovement) {
    StopWalkCycle();
    return;
  }
  Movement();
  Controll();
}

void PlayerController::CameraRotation() {
  const auto& input = world().Get<engine::Input>();
  const float dt = world().time().deltaTime();
  float yawDelta = LookDelta(input.GetAxis("Mouse X"), 2 * mouseSensetivity, dt);
  float pitchDelta = LookDelta(input.GetAxis("Mouse Y"), 2 * mouseSensetivity, dt);
  clampX += pitchDelta;
  clampY += yawDelta;

  // A positive accumulated pitch looks up while a positive pitch angle looks down, so
  // the angle written at a bound is the opposite bound.
  if (clampX > clampXaxis.y) {
    clampX = clampXaxis.y;
    ClampXAxis(clampXaxis.x);
    pitchDelta = 0;
  } else if (clampX < clampXaxis.x) {
    clampX = clampXaxis.x;
    ClampXAxis(clampXaxis.y);
    pitchDelta = 0;
  }
  // While limited, the yaw is not wrapped, because the limits may lie beyond a full turn: 320 to
  // 380 around a hiding place at yaw 350. Wrapping 350 to -10 would put it below the lower limit.
  if (clampByY) {
    if (clampY > clampYaxis.y) {
      clampY = clampYaxis.y;
      ClampYAxis(clampYaxis.y);
      yawDelta = 0;
    } else if (clampY < clampYaxis.x) {
      clampY = clampYaxis.x;
      ClampYAxis(clampYaxis.x);
      yawDelta = 0;
    }
  } else {
    // A free yaw only turns the body, so it is kept within half a turn either way
    // (exactly: the remainder is representable), however long the player looks around.
    clampY = std::remainder(clampY, 360.0f);
  }
  cameraTransform->Rotate(engine::axis::Right, -pitchDelta, engine::Space::Self);
  transform().Rotate(engine::axis::Up, yawDelta, engine::Space::Self);
}

// Replaces the pitch alone and writes the other two angles back as read.
void PlayerController::ClampXAxis(float value) {
  Vec3 e = cameraTransform->eulerAngles();
  e.x = value;
  cameraTransform->SetEulerAngles(e);
}

void PlayerController::ClampYAxis(float value) {
  Vec3 e = transform().eulerAngles();
  e.y = value;
  transform().SetEulerAngles(e);
}

void PlayerController::Movement() {
  const auto& input = world().Get<engine::Input>();
  const float h = input.GetAxis("Joystick Move X");
  // Both axes scale with moveSpeed: at speed 3, full forward gives 3 and a full diagonal about
  // 4.24.
  const float v = input.GetAxis("Joystick Move Y");
  // Not normalised: a full diagonal is faster than a straight walk.
  const Vec3 velocity = transform().forward() * (v * moveSpeed) + transform().right() * (h * moveSpeed);
  characterController->SimpleMove(velocity);

  // The capsule's velocity decides, not the input, and its vertical part counts too. A falling
  // player is therefore "moving", which is why the walk clip needs its own ground test below.
  if (glm::length(characterController->velocity()) > 0.5f) {
    playerMoving = true;
    if (cameraAnimation) {
      // The clip runs at normal rate at speed 4 and at half rate at speed 2, so slower walking
      // also spaces out the footsteps.
      cameraAnimation->SetSpeed(cameraMoveAnimName, moveSpeed * 0.25f);
      // The move clip's events sound the footsteps, so it plays only on the ground.
      if (!characterController->isGrounded()) StopWalkCycle();
      else if (!cameraAnimation->IsPlaying(cameraMoveAnimName)) cameraAnimation->Play(cameraMoveAnimName);
    }
  } else {
    playerMoving = false;
    if (cameraAnimation && !cameraAnimation->IsPlaying(cameraIdleAnimName)) cameraAnimation->Play(cameraIdleAnimName);
  }
}

bool PlayerController::FallingHard(float verticalVelocity) { return verticalVelocity <= -7.0f; }

// Switches to idle only if the walk clip is playing, so a hit clip is left to run. Without this
// call on the locked paths the walk clip would go on sounding footsteps for a player who stands
// still.
void PlayerController::StopWalkCycle() {
  if (cameraAnimation && cameraAnimation->IsPlaying(cameraMoveAnimName)) cameraAnimation->Play(cameraIdleAnimName);
}

void PlayerController::Controll() {
  engine::CharacterCapsule& capsule = *characterController;
  const bool grounded = capsule.isGrounded();
  // The flag carries a hard fall over to the landing: it is set in the air, where the speed can be
  // read, and spent on the first grounded frame, so one fall breaks the legs once.
  if (!grounded && FallingHard(capsule.velocity().y) && !legBreak) {
    legBreak = true;
  } else if (grounded && legBreak) {
    legBreak = false;
    PlayerLegsBreak();
  }

  // A frame of 0.02 s with lerpSpeed 10 covers a fifth of the remaining way: a height going from 2
  // to 1 passes 1.8, then 1.64. The clamp makes a very long frame land on the target instead of
  // overshooting it.
  const float t = std::clamp(world().time().deltaTime() * lerpSpeed, 0.0f, 1.0f);
  const float targetHeight = crouch ? crouchHeight : normalHeight;
  // The centre below is worked out from the new height, so the height is set first. With
  // normalHeight 2 and a height of 1 the centre is at -0.5 and the bottom at -1, as when standing.
  capsule.SetHeight(capsule.height + (targetHeight - capsule.height) * t);
  // The capsule's bottom stays where it was.
  capsule.SetCenter(Vec3(0, -(normalHeight - capsule.height) * 0.5f, 0));

  const float targetCamera = crouch ? cameraCrouchOffset : cameraNormalOffset;
  const Vec3 cam = cameraTransform->localPosition();
  cameraTransform->SetLocalPosition(glm::mix(cam, Vec3(cam.x, targetCamera, cam.z), t));

  const auto& input = world().Get<engine::Input>();
  if (grounded && input.GetButtonDown("Crouch")) SetCrouch();
  // Dropping needs no ground under the player, unlike crouching.
  if (input.GetButtonDown("Jump")) DropHeldItem();
}

void PlayerController::DropHeldItem() {
  if (gameControll && gameControll->inventory) gameControll->inventory->DropItem();
}

void PlayerController::SetCrouch() {
  if (crouch) {
    // Standing up needs more than normalHeight of room: with a height of 2, an obstacle at 1.4
    // keeps the player crouched and one at 2.5 does not. Crouching down needs no test.
    if (CheckDistance() > normalHeight) {
      crouch = false;
      moveSpeed = walkSpeed;
    }
  } else {
    crouch = true;
    moveSpeed = crouchSpeed;
  }
}

float PlayerController::CheckDistance() {
  const engine::CharacterCapsule& capsule = *characterController;
  // The cast starts at the capsule's bottom, so the distance compares with a full standing height.
  // Adding the centre unrotated assumes an upright body.
  const Vec3 origin = transform().position() + capsule.center + Vec3(0, -capsule.height * 0.5f, 0);
  const auto hit =
      world().Get<engine::Physics>().SphereCast(origin, capsule.radius, transform().up(), 10.0f, obstacleLayers);
  // With nothing overhead the answer is 3, so normalHeight must stay below 3 for the player to be
  // able to stand up in the open.
  return hit ? hit->distance : 3.0f;
}

// Also centres the camera sideways and in depth, unlike the easing in Controll, which keeps x and
// z.
void PlayerController::SetCameraHeight(float height) { cameraTransform->SetLocalPosition(Vec3(0, height, 0)); }

void PlayerController::PlayerLegsBreak() {
  lockedMovement = true;
  crouch = true;
  moveSpeed = crouchSpeed;
  characterController->SetHeight(crouchHeight);
  SetCameraHeight(cameraCrouchOffset);
  if (AS && legBreakSound) AS->PlayOneShot(legBreakSound);
  StartSequence(WaitLegsFix());
}

// Gives back walking only; the player stays crouched until "Crouch" is pressed.
engine::Sequence PlayerController::WaitLegsFix() {
  co_await engine::WaitSeconds{legsFixTime};
  lockedMovement = false;
}

// A state of 1 hides and any other value ends hiding. The capsule and camera are set directly
// because Controll, which eases them, does not run while movement is locked.
void PlayerController::Hide(int state) {
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  if (state == 1) {
    // A leg-fix wait left running would clear lockedMovement while the player is still hidden.
    // Cancelling it strands nobody, since leaving the hiding place unlocks movement itself.
    StopAllSequences();
    lockedMovement = true;
    crouch = true;
    characterController->SetHeight(crouchHeight);
    SetCameraHeight(cameraCrouchOffset);
  } else {
    lockedMovement = false;
    crouch = false;
    moveSpeed = walkSpeed;
    characterController->SetHeight(normalHeight);
    SetCameraHeight(cameraNormalOffset);
  }
}

// Unlike Hide, this makes no completeness test up front, so each reference is checked where it is
// used. A strike only plays a clip, while both kinds of catch drop the held item and set `locked`.
// The clip passed in `camHitName` is used only for a catch in bed, which leaves capsule and camera
// height as they are.
void PlayerController::CatchPlayer(PlayerCatch state, const std::string& camHitName) {
  switch (state) {
    case PlayerCatch::caught:
      StopAllSequences();
      DropHeldItem();
      locked = true;
      if (characterController) characterController->SetHeight(normalHeight);
      if (cameraTransform) SetCameraHeight(cameraNormalOffset);
      crouch = false;
      moveSpeed = walkSpeed;
      break;
    case PlayerCatch::struck:
      if (cameraAnimation) cameraAnimation->Play(cameraHitAnimName);
      break;
    case PlayerCatch::caughtInBed:
      if (cameraAnimation) cameraAnimation->Play(camHitName);
      DropHeldItem();
      locked = true;
      crouch = false;
      moveSpeed = walkSpeed;
      break;
  }
}

void PlayerController::HidePlaceExit() {
  // ExitHidePlace clears `hidePlace` and calls Hide(0), so lockedMovement is already false when
  // Update tests it next.
  if (hidePlace && world().Get<engine::Input>().GetButtonDown("Unhide")) hidePlace->ExitHidePlace();
}

void PlayerController::FootStepPlay() {
  // With four clips the index runs from 1 to 3; a single clip would leave nothing to choose from,
  // hence the minimum of two in the registration.
  const int k = world().random().Range(1, static_cast<int>(footSteps.size()));
  // Loudness follows pace: speed 3 plays at half volume and 1.5 at a quarter.
  AS->volume = moveSpeed / 6;
  AS->PlayOneShot(footSteps[static_cast<size_t>(k)]);
}

CRYPT_REGISTER_TYPE(PlayerController) {
  t.Field("gameControll", &PlayerController::gameControll).Required();
  t.Sibling("inventory", &PlayerController::inventory).Required();
  t.Field("walkSpeed", &PlayerController::walkSpeed);
  t.Field("crouchSpeed", &PlayerController::crouchSpeed);
  t.Field("locked", &PlayerController::locked);
  t.Field("lockedMovement", &PlayerController::lockedMovement);
  t.Field("canBeCatchen", &PlayerController::canBeCatchen);
  t.Sibling("characterController", &PlayerController::characterController).Required();
  t.Field("moveSpeed", &PlayerController::moveSpeed);
  t.Field("playerMoving", &PlayerController::playerMoving);
  t.Field("mouseSensetivity", &PlayerController::mouseSensetivity);
  t.Field("cameraTransform", &PlayerController::cameraTransform).Required();
  t.Field("clampX", &PlayerController::clampX);
  t.Field("clampY", &PlayerController::clampY);
  t.Field("cameraAnimation", &PlayerController::cameraAnimation).Required();
  t.Field("cameraHitAnimName", &PlayerController::cameraHitAnimName);
  t.Field("cameraIdleAnimName", &PlayerController::cameraIdleAnimName);
  t.Field("cameraMoveAnimName", &PlayerController::cameraMoveAnimName);
  t.Field("lerpSpeed", &PlayerController::lerpSpeed);
  t.Field("normalHeight", &PlayerController::normalHeight);
  t.Field("crouchHeight", &PlayerController::crouchHeight);
  t.Field("cameraNormalOffset", &PlayerController::cameraNormalOffset);
  t.Field("cameraCrouchOffset", &PlayerController::cameraCrouchOffset);
  t.Field("obstacleLayers", &PlayerController::obstacleLayers);
  t.Field("clampByY", &PlayerController::clampByY);
  t.Field("clampXaxis", &PlayerController::clampXaxis);
  t.Field("clampYaxis", &PlayerController::clampYaxis);
  t.Field("legsFixTime", &PlayerController::legsFixTime);
  t.Field("crouch", &PlayerController::crouch);
  t.Field("hidePlace", &PlayerController::hidePlace);
  t.Sibling("AS", &PlayerController::AS).Required();
  // The first clip is never played.
  t.Field("footSteps", &PlayerController::footSteps).MinCount(2, "clips");
  t.Field("legBreakSound", &PlayerController::legBreakSound);
  t.Field("legBreak", &PlayerController::legBreak);
  t.Method("Controll", &PlayerController::Controll);
  t.Method("PlayerLegsBreak", &PlayerController::PlayerLegsBreak);
  t.Method("Hide", &PlayerController::Hide);
  t.Method("Movement", &PlayerController::Movement);
  t.Method("CameraRotation", &PlayerController::CameraRotation);
  t.Method("ClampXAxis", &PlayerController::ClampXAxis);
  t.Method("ClampYAxis", &PlayerController::ClampYAxis);
  t.Method("SetCrouch", &PlayerController::SetCrouch);
  t.Method("HidePlaceExit", &PlayerController::HidePlaceExit);
  t.Method("FootStepPlay", &PlayerController::FootStepPlay);
  t.Rule([](const PlayerController& p, engine::LintReport& r) {
    if (p.gameObject().tag() != engine::kPlayerTag) r.Add("", "the player's object must carry the tag \"Player\"");
    // All three names must be clips on the animation player; an empty one is looked up like the
    // rest.
    if (p.cameraAnimation)
      for (auto [field, clip] : {std::pair{"cameraHitAnimName", &p.cameraHitAnimName},
                                 {"cameraIdleAnimName", &p.cameraIdleAnimName},
                                 {"cameraMoveAnimName", &p.cameraMoveAnimName}})
        if (!p.cameraAnimation->HasClip(*clip)) r.Add(field, "clip \"" + *clip + "\" is not on cameraAnimation");
  });
}

}  // namespace game
