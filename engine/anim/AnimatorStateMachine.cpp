/*
 * Steps through a graph by index: Evaluate asks Holds about each candidate transition, and Fire
 * makes the change. Bind must come before Get or Set, which index the values it fills.
 */
#include "engine/anim/AnimatorStateMachine.h"

namespace engine {

namespace {

bool Test(const AnimatorCondition& c, double value) {
  switch (c.mode) {
    case ConditionMode::Greater:
      return value > c.threshold;
    case ConditionMode::Less:
      return value < c.threshold;
    case ConditionMode::Equals:
      return value == c.threshold;
    case ConditionMode::NotEquals:
      return value != c.threshold;
    case ConditionMode::If:
    case ConditionMode::Trigger:
      return value != 0;
    case ConditionMode::IfNot:
      return value == 0;
  }
  return false;
}

}  // namespace

void AnimatorStateMachine::Bind(std::shared_ptr<const AnimatorGraph> graph) {
  graph_ = std::move(graph);
  values_.clear();
  current_ = -1;
  entryDue_ = false;
  // Without a graph or states, current_ stays -1 and Evaluate returns early.
  if (!graph_ || graph_->states.empty()) return;
  for (const auto& p : graph_->parameters) values_.push_back(p.defaultValue);
  current_ = graph_->defaultState;
  entryDue_ = true;
}

int AnimatorStateMachine::Evaluate(double normalizedTime) {
  if (current_ < 0) return -1;
  // The first call reports the default state as entered without testing transitions, so the caller
  // can start it like any other.
  if (entryDue_) {
    entryDue_ = false;
    return current_;
  }
  for (const AnimatorTransition& t : graph_->transitions)
    if (t.from == kAnyState && t.to != current_ && Holds(t, normalizedTime)) return Fire(t);
  for (const AnimatorTransition& t : graph_->transitions)
    if (t.from == current_ && Holds(t, normalizedTime)) return Fire(t);
  return -1;
}

bool AnimatorStateMachine::Holds(const AnimatorTransition& t, double normalizedTime) const {
  // An exit time of 1.5 blocks at 1.4 and lets through from exactly 1.5. Without conditions, this
  // check alone decides.
  if (t.hasExitTime && normalizedTime < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions)
    if (!Test(c, values_[c.parameter])) return false;
  return true;
}

int AnimatorStateMachine::Fire(const AnimatorTransition& t) {
  // Clears just the triggers this transition tests; others stay set for later frames.
  for (const AnimatorCondition& c : t.conditions)
    if (graph_->parameters[c.parameter].kind == ParameterKind::Trigger) values_[c.parameter] = 0;
  current_ = t.to;
  return current_;
}

}  // namespace engine
