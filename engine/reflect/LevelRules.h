#pragma once
// Lint rules over a whole level, for faults that span objects and subsystems (a patrol
// waypoint the stalker cannot reach, crates that start inside one another). The game and
// the engine's subsystems register them; `crypt lint` runs each once per level, after the
// per-component checks, on the loaded scene that nothing woke. A rule may build what it
// needs in that scratch world (a navmesh) but wakes nothing.
//
//   CRYPT_REGISTER_LEVEL_RULE(CheckPatrolReach);
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/StartupList.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class Scene;

// Findings of level rules, each against a component.
class LevelRuleReport {
 public:
  struct Finding {
    const Component* component;
    LintReport::Issue issue;
  };
  void Add(const Component& where, std::string field, std::string message) {
    findings_.push_back({&where, {std::move(field), std::move(message)}});
  }
  void Warn(const Component& where, std::string field, std::string message) {
    findings_.push_back({&where, {std::move(field), std::move(message), true}});
  }
  const std::vector<Finding>& findings() const { return findings_; }

 private:
  std::vector<Finding> findings_;
};

using LevelRule = std::function<void(Scene& scene, LevelRuleReport& report)>;

using LevelRules = StartupList<LevelRule>;

}  // namespace engine

#define CRYPT_REGISTER_LEVEL_RULE(rule) CRYPT_REGISTER_STARTUP(::engine::LevelRules, rule)
