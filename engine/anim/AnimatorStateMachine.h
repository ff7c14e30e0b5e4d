#pragma once
// Evaluates an animator graph: the parameter values, the current state, and once per frame
// the transitions. The first transition that holds fires (those from "any" state first, then
// the current state's, each in file order); at most one fires per frame. A transition holds
// when the state has played past its exit time (if it has one) and all its conditions are
// true. Firing consumes the triggers its conditions test; a trigger stays set until then.
// A transition from "any" state never re-enters the current state.
#include <memory>
#include <vector>

#include "engine/anim/AnimatorGraph.h"

namespace engine {

class AnimatorStateMachine {
 public:
  // Starts over on `graph`: every parameter at its default, the default state current and
  // due to be entered by the next Evaluate.
  void Bind(std::shared_ptr<const AnimatorGraph> graph);
  const std::shared_ptr<const AnimatorGraph>& graph() const { return graph_; }

  int current() const { return current_; }  // -1 without a graph
  double Get(int parameter) const { return values_[parameter]; }
  void Set(int parameter, double value) { values_[parameter] = value; }

  // The frame's step, given how far the current state's clip has played (as a fraction of
  // its length, loops counted). Returns the state entered, or -1 when the state stays.
  int Evaluate(double normalizedTime);

 private:
  bool Holds(const AnimatorTransition& t, double normalizedTime) const;
  int Fire(const AnimatorTransition& t);

  std::shared_ptr<const AnimatorGraph> graph_;
  std::vector<double> values_;
  int current_ = -1;
  bool entryDue_ = false;
};

}  // namespace engine
