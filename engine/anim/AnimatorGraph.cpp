/*
 * Builds an AnimatorGraph from its JSON definition and turns the state and parameter names in its
 * transitions into indices, so that evaluating them needs no search by name. Parameters are read
 * first, then states, then transitions, because a transition looks up what the earlier steps
 * stored. The readers pass along `where`, the path of the value being read, for use in messages. A
 * fault leaves by exception, so a half-read graph is never returned.
 */
#include "engine/anim/AnimatorGraph.h"

#include "engine/anim/DefinitionReader.h"
#include "engine/reflect/AssetTypes.h"

namespace engine {

namespace {

using namespace definition;

// Used in both directions: ReadName turns the text into the kind, ParameterKindName the kind into
// the text.
const std::pair<const char*, ParameterKind> kKinds[] = {
    {"float", ParameterKind::Float},
    {"bool", ParameterKind::Bool},
    {"int", ParameterKind::Int},
    {"trigger", ParameterKind::Trigger},
};

const std::pair<const char*, ConditionMode> kModes[] = {
    {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},
    {"equals", ConditionMode::Equals},
    {"notEquals", ConditionMode::NotEquals},
    {"if", ConditionMode::If},
    {"ifNot", ConditionMode::IfNot},
    {"trigger", ConditionMode::Trigger},
};

// Compares the text with each name in turn and gathers the names on the way, so that a miss can
// list them: the kind "double" is answered with one of "float", "bool", "int", "trigger". A miss
// has to end in the exception from Expected, as there is no value to return.
template <class E, size_t N>
E ReadName(const Json& j, std::string_view key, const std::pair<const char*, E> (&names)[N], const std::string& where,
           LoadContext& ctx) {
  const auto text = Required<std::string>(j, key, where, ctx);
  std::string all;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
    all += std::string(all.empty() ? "" : ", ") + "\"" + name + "\"";
  }
  Expected(At(where, key), "one of " + all, text);
}

// Which parameter kinds a condition mode can test.
bool Fits(ConditionMode mode, ParameterKind kind) {
  switch (mode) {
    case ConditionMode::Greater:
    case ConditionMode::Less:
      return kind == ParameterKind::Float || kind == ParameterKind::Int;
    // The state machine compares these with ==, which a float rounded by arithmetic can miss, so
    // they are kept to int parameters.
    case ConditionMode::Equals:
    case ConditionMode::NotEquals:
      return kind == ParameterKind::Int;
    // On a trigger, "if" works just as "trigger" does: the state machine tests both alike and
    // clears the parameter by its kind, not by the mode.
    case ConditionMode::If:
      return kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
    case ConditionMode::IfNot:
      return kind == ParameterKind::Bool;
    case ConditionMode::Trigger:
      return kind == ParameterKind::Trigger;
  }
  return false;
}

AnimatorParameter ReadParameter(const Json& j, const std::string& where, LoadContext& ctx) {
  CheckObject(j, where, {"name", "kind", "default"});
  AnimatorParameter p;
  p.name = Required<std::string>(j, "name", where, ctx);
  p.kind = ReadName(j, "kind", kKinds, where, ctx);
  // The kind decides which JSON type the default must have, so it has to be known by now.
  switch (p.kind) {
    case ParameterKind::Float:
      p.defaultValue = Optional<float>(j, "default", 0, where, ctx);
      break;
    case ParameterKind::Int:
      p.defaultValue = Optional<int>(j, "default", 0, where, ctx);
      break;
    case ParameterKind::Bool:
    case ParameterKind::Trigger:
      // Kept as 1 or 0 because conditions test flags against 0. A trigger whose default is true
      // starts out set.
      p.defaultValue = Optional<bool>(j, "default", false, where, ctx) ? 1 : 0;
      break;
  }
  return p;
}

AnimatorState ReadState(const Json& j, const std::string& where, LoadContext& ctx) {
  CheckObject(j, where, {"name", "clip", "speed", "loop"});
  AnimatorState s;
  s.name = Required<std::string>(j, "name", where, ctx);
  // ReadStateName turns "any" in "from" into kAnyState before it searches the states, so a state
  // of that name could not be chosen as a source.
  if (s.name == "any")
    Fail(At(where, "name"), "\"any\" stands for every state in transitions; name the state otherwise");
  s.clip = Optional<std::shared_ptr<const AnimationClip>>(j, "clip", nullptr, where, ctx);
  s.speed = Optional<float>(j, "speed", 1, where, ctx);
  // Written as a negation so that NaN is refused too. The key is sure to exist in the failing
  // case: the default of 1 passes, so a bad speed came from the definition.
  if (!(s.speed >= 0)) Expected(At(where, "speed"), "a speed of 0 or more", j["speed"]);
  // An absent key leaves `loop` unset, which is not the same as false: Loops() then follows the
  // clip's own setting.
  if (j.contains("loop")) s.loop = Required<bool>(j, "loop", where, ctx);
  return s;
}

AnimatorCondition ReadCondition(const Json& j, const AnimatorGraph& graph, const std::string& where, LoadContext& ctx) {
  CheckObject(j, where, {"parameter", "mode", "value"});
  AnimatorCondition c;
  const auto name = Required<std::string>(j, "parameter", where, ctx);
  c.parameter = graph.FindParameter(name);
  if (c.parameter < 0) Fail(At(where, "parameter"), "no parameter \"" + name + "\"");
  c.mode = ReadName(j, "mode", kModes, where, ctx);
  const ParameterKind kind = graph.parameters[c.parameter].kind;
  if (!Fits(c.mode, kind))
    Fail(At(where, "mode"),
         "\"" + j["mode"].get<std::string>() + "\" cannot test \"" + name + "\", " + ParameterKindPhrase(kind));
  switch (c.mode) {
    case ConditionMode::Greater:
    case ConditionMode::Less:
      // A fraction is allowed for an int parameter as well: "greater" with 2.5 holds from 3 on.
      c.threshold = Required<float>(j, "value", where, ctx);
      break;
    case ConditionMode::Equals:
    case ConditionMode::NotEquals:
      c.threshold = Required<int>(j, "value", where, ctx);
      break;
    default:
      break;
  }
  return c;
}

// Resolves a state name to its index. Where "any" is not allowed it goes through the search like
// other names and fails there, since ReadState refuses a state called that. kAnyState equals
// FindState's -1 for "none", so it must return before the check for a missing state.
int ReadStateName(const Json& j, std::string_view key, const AnimatorGraph& graph, bool anyAllowed,
                  const std::string& where, LoadContext& ctx) {
  const auto name = Required<std::string>(j, key, where, ctx);
  if (anyAllowed && name == "any") return kAnyState;
  const int state = graph.FindState(name);
  if (state < 0) Fail(At(where, key), "no state \"" + name + "\"");
  return state;
}

AnimatorTransition ReadTransition(const Json& j, const AnimatorGraph& graph, const std::string& where,
                                  LoadContext& ctx) {
  CheckObject(j, where, {"from", "to", "conditions", "hasExitTime", "exitTime"});
  AnimatorTransition t;
  t.from = ReadStateName(j, "from", graph, true, where, ctx);
  t.to = ReadStateName(j, "to", graph, false, where, ctx);
  const Json& conditions = List(j, "conditions", where);
  for (size_t i = 0; i < conditions.size(); ++i)
    t.conditions.push_back(ReadCondition(conditions[i], graph, At(At(where, "conditions"), i), ctx));
  // Giving "exitTime" alone switches the exit time on, while an explicit false still wins. With
  // "hasExitTime" true and no "exitTime", the transition waits for 1, the whole clip.
  t.hasExitTime = Optional<bool>(j, "hasExitTime", j.contains("exitTime"), where, ctx);
  t.exitTime = Optional<float>(j, "exitTime", 1, where, ctx);
  if (!(t.exitTime >= 0)) Expected(At(where, "exitTime"), "a fraction of the clip of 0 or more", j["exitTime"]);
  // With neither, Holds would be true on every call and the state would be left as soon as it was
  // evaluated.
  if (t.conditions.empty() && !t.hasExitTime) Fail(where, "a transition needs conditions or an exit time");
  return t;
}

}  // namespace

const char* ParameterKindName(ParameterKind kind) {
  for (const auto& [name, value] : kKinds)
    if (value == kind) return name;
  return "?";
}

std::string ParameterKindPhrase(ParameterKind kind) {
  return std::string(kind == ParameterKind::Int ? "an " : "a ") + ParameterKindName(kind) + " parameter";
}

// Returns the first match. ReadAnimatorGraph refuses a second state of the same name, so in a
// graph it has read there is no other.
int AnimatorGraph::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorGraph::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<Asset> ReadAnimatorGraph(const Json& definition, LoadContext& ctx) {
  CheckObject(definition, "", {"kind", "name", "parameters", "states", "defaultState", "transitions"});
  auto graph = std::make_shared<AnimatorGraph>();
  graph->name = Optional<std::string>(definition, "name", "", "", ctx);

  const Json& parameters = List(definition, "parameters", "");
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string where = At("parameters", i);
    AnimatorParameter p = ReadParameter(parameters[i], where, ctx);
    // Looks only at the parameters stored so far, so the later of two equal names is the one
    // reported, for example at parameters[1].name.
    if (graph->FindParameter(p.name) >= 0) Fail(At(where, "name"), "a second parameter \"" + p.name + "\"");
    graph->parameters.push_back(std::move(p));
  }

  // List answers an absent key with an empty list, so this check is what tells a missing "states"
  // from an empty one.
  if (!definition.contains("states")) Fail("", "missing \"states\" (a list of {\"name\", \"clip\"})");
  const Json& states = List(definition, "states", "");
  if (states.empty()) Fail("states", "a graph needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string where = At("states", i);
    AnimatorState s = ReadState(states[i], where, ctx);
    if (graph->FindState(s.name) >= 0) Fail(At(where, "name"), "a second state \"" + s.name + "\"");
    graph->states.push_back(std::move(s));
  }
  // Without the key, defaultState stays 0, the first state, which exists because an empty list was
  // refused above.
  if (definition.contains("defaultState"))
    graph->defaultState = ReadStateName(definition, "defaultState", *graph, false, "", ctx);

  // File order is kept because it is the priority: the state machine fires the first transition
  // that holds.
  const Json& transitions = List(definition, "transitions", "");
  for (size_t i = 0; i < transitions.size(); ++i)
    graph->transitions.push_back(ReadTransition(transitions[i], *graph, At("transitions", i), ctx));
  return graph;
}

CRYPT_REGISTER_ASSET_KIND(AnimatorGraph::kAssetKind, ReadAnimatorGraph);

}  // namespace engine
