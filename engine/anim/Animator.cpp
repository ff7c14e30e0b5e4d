/*
 * Runs a graph of states, each of which may play a clip. Setters store parameter values in the
 * state machine; Advance lets the machine choose a transition from them, enters the new state and
 * moves its clip on. LookAtPass follows once the animated components have advanced, so the head's
 * turn is laid over the finished pose.
 */
#include "engine/anim/Animator.h"

#include <limits>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Animator::Awake() { world().Get<Animation>(); }

// Binds on first use and again whenever `graph` has been replaced, so a newly assigned graph takes
// effect at the next call.
AnimatorStateMachine& Animator::Machine() const {
  if (machine_.graph() != graph) machine_.Bind(graph);
  return machine_;
}

// Gives the parameter's index, or -1 after logging when the name is unknown or the kind differs;
// an Int is not converted for SetFloat. It also binds the machine, so the setters and getters must
// call it before they touch machine_.
int Animator::Parameter(const std::string& name, ParameterKind kind) const {
  const AnimatorStateMachine& m = Machine();
  const int index = m.graph() ? m.graph()->FindParameter(name) : -1;
  if (index < 0) {
    world().log().ErrorOnce(this, "parameter " + name, Label(), ": no parameter \"", name, "\"",
                            m.graph() ? "" : " (no graph)");
    return -1;
  }
  const ParameterKind actual = m.graph()->parameters[index].kind;
  if (actual != kind) {
    world().log().ErrorOnce(this, "parameter " + name, Label(), ": \"", name, "\" is ", ParameterKindPhrase(actual),
                            ", not ", ParameterKindPhrase(kind));
    return -1;
  }
  return index;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (const int i = Parameter(name, ParameterKind::Float); i >= 0) machine_.Set(i, value);
}

void Animator::SetBool(const std::string& name, bool value) {
  if (const int i = Parameter(name, ParameterKind::Bool); i >= 0) machine_.Set(i, value ? 1 : 0);
}

void Animator::SetInteger(const std::string& name, int value) {
  if (const int i = Parameter(name, ParameterKind::Int); i >= 0) machine_.Set(i, value);
}

void Animator::SetTrigger(const std::string& name) {
  if (const int i = Parameter(name, ParameterKind::Trigger); i >= 0) machine_.Set(i, 1);
}

void Animator::ResetTrigger(const std::string& name) {
  if (const int i = Parameter(name, ParameterKind::Trigger); i >= 0) machine_.Set(i, 0);
}

float Animator::GetFloat(const std::string& name) const {
  const int i = Parameter(name, ParameterKind::Float);
  return i >= 0 ? static_cast<float>(machine_.Get(i)) : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  const int i = Parameter(name, ParameterKind::Bool);
  return i >= 0 && machine_.Get(i) != 0;
}

int Animator::GetInteger(const std::string& name) const {
  const int i = Parameter(name, ParameterKind::Int);
  return i >= 0 ? static_cast<int>(machine_.Get(i)) : 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const int i = Parameter(name, ParameterKind::Trigger);
  return i >= 0 && machine_.Get(i) != 0;
}

// Returns a reference, so the empty name is a static that outlives the call.
const std::string& Animator::currentState() const {
  static const std::string none;
  const AnimatorStateMachine& m = Machine();
  return m.current() >= 0 ? m.graph()->states[m.current()].name : none;
}

void Animator::Advance(float deltaTime) {
  AnimatorStateMachine& m = Machine();
  if (m.current() < 0) {
    playback_ = {};
    return;
  }
  // While time stands still no transition is evaluated either, so parameters set meanwhile wait
  // for the next moving frame.
  if (!(deltaTime > 0)) return;
  const AnimatorState& now = m.graph()->states[m.current()];
  // Time in the state as a multiple of the clip's length: 1.5 s into a 2 s clip is 0.75, and a
  // loop goes on past 1. Without a clip it is infinite, beyond any finite threshold.
  const double normalized =
      now.clip && now.clip->length > 0 ? stateTime_ / now.clip->length : std::numeric_limits<double>::infinity();
  if (const int entered = m.Evaluate(normalized); entered >= 0) Enter(entered);
  // Looked up again, since the state may just have changed; a state entered now already gets this
  // frame's step.
  const AnimatorState& state = m.graph()->states[m.current()];
  const float step = deltaTime * state.speed;
  stateTime_ += step;
  std::vector<BoundCall> fired;
  playback_.Advance(step, fired);
  for (const BoundCall& call : fired) FireClipEvent(call, gameObject());
}

void Animator::Enter(int index) {
  const AnimatorState& state = machine_.graph()->states[index];
  stateTime_ = 0;
  // Without the reset, the previous state's clip would play on under a state that has none.
  if (!state.clip) {
    playback_ = {};
    return;
  }
  playback_ = ClipPlayback(bindings_.For(state.clip, gameObject(), Label()), state.Loops());
  if (traceStates) world().trace().Emit("clip", {{"object", gameObject().label()}, {"clip", state.clip->name}});
}

void Animator::SetLookAtWeight(float weight, float body, float head, float eyes, float clamp) {
  if (!inLookAtPass_) {
    world().log().ErrorOnce(this, "look-at weight", Label(), ": SetLookAtWeight counts only inside OnAnimatorIK");
    return;
  }
  lookAt_.weight = Clamp01(weight);
  lookAt_.body = Clamp01(body);
  lookAt_.head = Clamp01(head);
  lookAt_.eyes = Clamp01(eyes);
  lookAt_.clamp = Clamp01(clamp);
}

void Animator::SetLookAtPosition(const Vec3& position) {
  if (!inLookAtPass_) {
    world().log().ErrorOnce(this, "look-at position", Label(), ": SetLookAtPosition counts only inside OnAnimatorIK");
    return;
  }
  lookAt_.position = position;
}

// The found child is kept until headPath changes or the reference is empty. A failed search is
// repeated on each call, but logged once per path.
Transform* Animator::Head() {
  if (headPath.empty()) return nullptr;
  if (!head_ || headPath != headFoundFor_) {
    head_ = transform().Find(headPath);
    headFoundFor_ = headPath;
    if (!head_)
      world().log().ErrorOnce(this, "head " + headPath, Label(), ": headPath \"", headPath, "\" names no child");
  }
  return head_.get();
}

void Animator::LookAtPass() {
  // If the head still has exactly the rotation the last pass gave it, no clip has posed it since.
  // The animated rotation is put back first, or each frame's turn would build on the one before.
  if (Transform* turned = turnedHead_.get(); turned && turned->localRotation() == turnedLocal_)
    turned->SetLocalRotation(animatedLocal_);
  turnedHead_.Reset();

  // Cleared every pass, so listeners must ask for the look-at anew each frame.
  lookAt_ = {};
  inLookAtPass_ = true;
  // Listeners are called from a copied list of references, since a handler may change the object's
  // components; each is checked again before its call.
  std::vector<Ref<Component>> listeners;
  for (const auto& c : gameObject().components()) listeners.emplace_back(c.get());
  for (const auto& ref : listeners)
    if (Component* c = ref.get(); c && c->enabled()) c->OnAnimatorIK(0);
  inLookAtPass_ = false;

  Transform* head = Head();
  if (lookAt_.weight > 0 && head) {
    // Saved before the turn, for the next pass to restore. A weight of 0.8 with a head weight of
    // 0.5 turns by 0.4.
    animatedLocal_ = head->localRotation();
    head->SetRotation(TurnTowards(head->rotation(), head->position(), lookAt_.position, lookAt_.weight * lookAt_.head,
                                  MaxLookAngle(lookAt_.clamp)));
    turnedHead_ = head;
    // Read back as a local rotation, so that a parent's movement does not upset the comparison in
    // the next pass.
    turnedLocal_ = head->localRotation();
    lookAt_.headTurned = true;
  }
  lastLookAt_ = lookAt_;
}

std::string Animator::Label() const { return "Animator on \"" + gameObject().label() + "\""; }

CRYPT_REGISTER_TYPE(Animator) {
  t.Field("graph", &Animator::graph);
  t.Field("headPath", &Animator::headPath);
  t.Field("traceStates", &Animator::traceStates);
  t.Method("SetTrigger", &Animator::SetTrigger);
  t.Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
