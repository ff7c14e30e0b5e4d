// What the level loader and `crypt lint` say of dynamic bodies that start inside one
// another (BodyOverlaps.h).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyOverlaps.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/LevelLimits.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/LevelRules.h"

namespace engine {

namespace {

std::string Quoted(const RigidBody& body) { return "\"" + body.gameObject().levelId() + "\""; }

// Works on the object list alone and reports by throwing, so a level within the limit passes
// through silently.
void RefuseDeepPiles(std::span<GameObject* const> objects) {
  const std::vector<BodyBounds> bounds = DynamicBodyBounds(objects);
  // One pair past the limit is enough to tell a full allowance from an excess: exactly
  // kMaxStartingOverlaps pairs still pass.
  const auto pairs = OverlappingPairs(bounds, kMaxStartingOverlaps + 1);
  if (pairs.size() <= kMaxStartingOverlaps) return;
  // Pairs hold indices into `bounds`; the size check above means there is a first one to name.
  const auto [first, second] = pairs.front();
  const std::string among = Quoted(*bounds[first].body) + " and " + Quoted(*bounds[second].body);
  throw FieldError("dynamic bodies start inside one another in more than " + std::to_string(kMaxStartingOverlaps) +
                   " pairs (" + among +
                   " among them), more than physics can step: each overlapping pair holds contacts of its own, so a "
                   "pile costs by the square of its bodies; place them apart");
}

// Each body once, with the bodies it starts inside.
void WarnOverlaps(Scene& scene, LevelRuleReport& report) {
  std::vector<GameObject*> objects;
  objects.reserve(scene.objects().size());
  for (const auto& object : scene.objects()) objects.push_back(object.get());
  const std::vector<BodyBounds> bounds = DynamicBodyBounds(objects);
  // Keyed by index into `bounds`, so warnings come out in that order. Each pair is entered under
  // both bodies: pairs (0,1) and (0,2) give body 0 two others, and bodies 1 and 2 one each, three
  // warnings in all.
  std::map<size_t, std::vector<size_t>> inside;
  for (const auto& [a, b] : OverlappingPairs(bounds, kMaxStartingOverlaps)) {
    inside[a].push_back(b);
    inside[b].push_back(a);
  }
  constexpr size_t kNamed = 3;
  for (auto& [body, others] : inside) {
    // Sorted so that the names picked below don't depend on the order the pairs were found in.
    std::sort(others.begin(), others.end());
    std::string names;
    for (size_t i = 0; i < std::min(others.size(), kNamed); ++i)
      names += (i ? ", " : "") + Quoted(*bounds[others[i]].body);
    // With five others, three are named and the dots follow, while the count still says 5.
    if (others.size() > kNamed) names += ", ...";
    const std::string count =
        std::to_string(others.size()) + (others.size() == 1 ? " other dynamic body" : " other dynamic bodies");
    report.Warn(*bounds[body].body, "",
                "starts inside " + count + " (" + names +
                    "); physics pushes them apart with a jolt on the first steps");
  }
}

}  // namespace

// The limit stops with a FieldError; the rule only adds warnings to its report.
CRYPT_REGISTER_LEVEL_LIMIT(RefuseDeepPiles);
CRYPT_REGISTER_LEVEL_RULE(WarnOverlaps);

}  // namespace engine
