#pragma once
// Drives its object from an animator graph: parameters set by game code pick the state, the
// state's clip plays (tracks and events as for AnimationPlayer, events sent to this object),
// and after the clips a look-at pass lets the game turn the head towards a point.
//
// Look-at: every frame, after the animation advance, the animator calls OnAnimatorIK(0) on
// every enabled component of its object. Only there do SetLookAtWeight and SetLookAtPosition
// count; their values apply in that pass and are reset before the next. With a weight above
// 0 and `headPath` naming a descendant, that descendant's world rotation turns from its
// animated rotation towards the position (see LookAt.h for the amount and the clamp).
#include <memory>
#include <string>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/anim/LookAt.h"
#include "engine/anim/Animated.h"

namespace engine {

class Animator : public Animated {
 public:
  std::shared_ptr<const AnimatorGraph> graph;
  std::string headPath;     // the descendant the look-at turns: "Head", "Spine/Neck/Head"
  bool traceStates = true;  // each state entry writes a "clip" line with the state's clip

  // Unknown parameters, and parameters of another kind, are logged once per name and
  // change nothing; getters then return 0 or false.
  void SetFloat(const std::string& name, float value);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;
  // The current state's name; the default state until the first frame; "" without a graph.
  const std::string& currentState() const;

  // Valid only inside OnAnimatorIK; each argument is clamped to 0..1.
  void SetLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0, float clamp = 0.5f);
  void SetLookAtPosition(const Vec3& position);
  // What the last look-at pass was given, and whether it turned the head.
  const AnimatorLookAt& lastLookAt() const { return lastLookAt_; }

  void Awake() override;

  // The animation phase: transitions, then the current state's clip moves on. At time
  // scale 0 the animator holds: no transition, no motion, no event.
  void Advance(float deltaTime) override;
  // After every object's advance.
  void LookAtPass() override;

 private:
  // The state machine, started over whenever `graph` is replaced.
  AnimatorStateMachine& Machine() const;
  int Parameter(const std::string& name, ParameterKind kind) const;
  void Enter(int state);
  Transform* Head();
  std::string Label() const;

  mutable AnimatorStateMachine machine_;
  ClipBindings bindings_;  // before playback_, which points into it
  ClipPlayback playback_;
  double stateTime_ = 0;  // clip seconds in the current state, also past a clip's end

  AnimatorLookAt lookAt_;
  AnimatorLookAt lastLookAt_;
  bool inLookAtPass_ = false;
  Ref<Transform> head_;
  std::string headFoundFor_;
  // The rotation the last pass gave the head and the animated one it replaced: the next pass
  // starts from the animated rotation again unless something else has moved the head since.
  Ref<Transform> turnedHead_;
  Quat animatedLocal_ = Identity();
  Quat turnedLocal_ = Identity();
};

}  // namespace engine
