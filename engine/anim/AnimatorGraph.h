#pragma once
// An animator graph: parameters, states that each play a clip, and the transitions between
// them. Level files declare graphs as assets of kind "animator" (docs/animation.md gives the
// format); AnimatorStateMachine evaluates one.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterKind { Float, Bool, Int, Trigger };

const char* ParameterKindName(ParameterKind kind);
// "a float parameter", "an int parameter", for messages.
std::string ParameterKindPhrase(ParameterKind kind);

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Float;
  // Every kind's value is kept as a double: exact for floats, ints, and bools as 0 or 1.
  double defaultValue = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds the pose
  float speed = 1;
  std::optional<bool> loop;  // overrides the clip's own setting

  bool Loops() const { return loop.value_or(clip && clip->loop); }
};

enum class ConditionMode { Greater, Less, Equals, NotEquals, If, IfNot, Trigger };

struct AnimatorCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  double threshold = 0;
};

inline constexpr int kAnyState = -1;

struct AnimatorTransition {
  int from = kAnyState;  // a state index, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  // The fraction of the state's clip (1.5: halfway through its second loop) from which on
  // the transition may fire.
  float exitTime = 1;
};

struct AnimatorGraph : Asset {
  static constexpr const char* kAssetKind = "animator";
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;  // at least one
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;  // in file order

  std::vector<std::shared_ptr<const Asset>> Uses() const override {
    std::vector<std::shared_ptr<const Asset>> clips;
    for (const AnimatorState& s : states)
      if (s.clip) clips.push_back(s.clip);
    return clips;
  }

  int FindState(const std::string& name) const;      // -1 when none
  int FindParameter(const std::string& name) const;  // -1 when none
};

// Reads an "animator" definition; its states name clips declared before it. A fault is a
// FieldError that names the key and what was expected.
std::shared_ptr<Asset> ReadAnimatorGraph(const nlohmann::json& definition, LoadContext& ctx);

}  // namespace engine
