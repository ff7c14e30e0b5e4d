/*
 * Turns levels into printable lines. LintLevel gives each file a scratch world of its own and
 * passes what the component rules, the asset calls and the level rules report to one Findings,
 * which formats and counts it. LintLevels joins the results of several files, remembering each
 * printed line so that a shared fault shows once. A level that fails to load gets no further
 * check.
 */
#include "engine/level/Lint.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/level/LevelLoader.h"
#include "engine/level/ScratchWorld.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/LevelRules.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

using AssetList = std::vector<std::shared_ptr<const Asset>>;

// The assets a field names and, through them, the ones they play, each once.
void Reach(const std::shared_ptr<const Asset>& asset, AssetList& out) {
  // Ends the recursion when assets use each other: with A using B and B using A, the second visit
  // to A returns here, because A was added before its uses were followed.
  if (std::find(out.begin(), out.end(), asset) != out.end()) return;
  out.push_back(asset);
  for (const auto& used : asset->Uses())
    if (used) Reach(used, out);
}

// A call without a target goes to the component's own object, the one the asset plays on.
void CheckAssetCalls(const TypeInfo& type, const Component& c, World& world, LintReport& report) {
  WorldLoadContext ctx(world);
  for (const FieldInfo* field : type.AllFields()) {
    // Started afresh for each field, so an asset that two fields name is reported under both.
    AssetList named, reached;
    field->assets(c, named);
    for (const auto& asset : named) Reach(asset, reached);
    for (const auto& asset : reached) {
      const auto calls = asset->Calls();
      for (size_t i = 0; i < calls.size(); ++i) {
        try {
          // The result is dropped: reading the call is the check, and a FieldError is the finding.
          ReadEventCall(*calls[i], ctx, &c.gameObject());
        } catch (const FieldError& e) {
          const std::string method = calls[i]->value("method", std::string());
          report.Add(field->name, "\"" + asset->name + "\" event " + std::to_string(i) + " (\"" + method +
                                      "\"): " + e.what());
        }
      }
    }
  }
}

class Findings {
 public:
  explicit Findings(const std::filesystem::path& file) : file_(file.string()) {}

  void Add(const Component& c, const LintReport::Issue& issue) {
    const std::string& type = TypeRegistry::Get().TypeName(c);
    result.lines.push_back(FormatFault({file_, "object \"" + c.gameObject().levelId() + "\"", type, issue.field},
                                       (issue.warning ? "warning: " : "") + issue.message));
    // One line and one count per issue, so lines.size() stays equal to faults plus warnings.
    ++(issue.warning ? result.warnings : result.faults);
  }

  LintResult result;

 private:
  std::string file_;
};

}  // namespace

LintResult LintLevel(const std::filesystem::path& file) {
  ScratchWorld scratch;
  Scene& scene = scratch->activeScene();
  try {
    LoadLevelFile(scene, file, {.wake = false});
  } catch (const LevelError& e) {
    return {{e.what()}, 1, 0};
  }
  Findings findings(file);
  auto& registry = TypeRegistry::Get();
  for (const auto& obj : scene.objects()) {
    for (const auto& c : obj->components()) {
      const TypeInfo* type = registry.Of(*c);
      if (!type) continue;
      // A new report for each component keeps its issues under the right object and type.
      LintReport report;
      type->Lint(*c, report);
      CheckAssetCalls(*type, *c, *scratch, report);
      for (const auto& issue : report.issues()) findings.Add(*c, issue);
    }
  }
  for (const LevelRule& rule : LevelRules::Get().all()) {
    LevelRuleReport report;
    rule(scene, report);
    // The component is dereferenced, so a level rule has to name one in each finding.
    for (const auto& finding : report.findings()) findings.Add(*finding.component, finding.issue);
  }
  return findings.result;
}

std::vector<std::string> LintLevelFile(const std::filesystem::path& file) { return LintLevel(file).lines; }

LintRun LintLevels(const std::vector<std::filesystem::path>& files) {
  LintRun run;
  std::set<std::string> reported;
  for (const auto& file : files) {
    const LintResult result = LintLevel(file);
    if (result.lines.empty()) {
      run.lines.push_back(file.string() + ": clean");
      ++run.clean;
      continue;
    }
    // A line begins with the file it is about, so the same line twice is one fault of
    // one shared file; a level's own lines can never repeat another's.
    bool fresh = false;
    for (const auto& line : result.lines)
      if (reported.insert(line).second) {
        run.lines.push_back(line);
        fresh = true;
      }
    if (fresh) {
      run.faults += result.faults;
      run.warnings += result.warnings;
    } else {
      // Such a level adds to no count, clean included. A faulty file listed twice ends here the
      // second time.
      run.lines.push_back(file.string() + ": its faults are reported above");
    }
  }
  return run;
}

}  // namespace engine
