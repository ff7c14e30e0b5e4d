// Includes: shared files of assets and prefabs, read depth-first in list order before the
// file that includes them, each once.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/level/IncludePath.h"
#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"
#include "engine/platform/AtomicFile.h"

namespace engine::loading {

namespace {

// Shared files are few and shallow; a chain longer than this is a mistake, not a library.
constexpr size_t kMaxIncludeDepth = 16;

// A shared file holds what levels place and play, never a scene of its own.
const std::vector<std::string> kIncludeKeys = {"include", "assets", "prefabs"};

class IncludeWalk {
 public:
  explicit IncludeWalk(LoadState& load) : load_(load) {
    // An include that leads back to the level is a cycle, not a shared file that happens
    // to hold objects.
    if (!load_.levelsDir.empty()) levelKey_ = IncludeKeyOf(load_.levelsDir, load_.place.file);
  }

  void Read(const Json& doc) {
    ReadIncludes(doc);
    ReadAssets(load_, doc);
    ReadPrefabs(load_, doc);
  }

 private:
  void ReadIncludes(const Json& doc) {
    const Json& list = load_.List(doc, "include");
    for (size_t i = 0; i < list.size(); ++i) {
      load_.At("include " + std::to_string(i));
      if (!list[i].is_string())
        load_.Fail("an include is the path of a file in the levels folder, got " + Quote(list[i]));
      const std::string written = list[i].get<std::string>();
      load_.At("include \"" + written + "\"");
      if (load_.levelsDir.empty()) load_.Fail("a level read from a text has no levels folder to include from");
      const IncludeTarget target = ResolveInclude(load_.levelsDir, written);
      if (!target.problem.empty()) load_.Fail(target.problem);
      const bool backToLevel = !levelKey_.empty() && target.key == levelKey_;
      if (auto open = std::find(including_.begin(), including_.end(), target.key);
          backToLevel || open != including_.end()) {
        std::string chain = backToLevel ? levelKey_ + " -> " : "";
        for (auto it = backToLevel ? including_.begin() : open; it != including_.end(); ++it) chain += *it + " -> ";
        load_.Fail("includes form a cycle: " + chain + target.key);
      }
      // Two files that both include a third share it; it is read once.
      if (!included_.insert(target.key).second) continue;
      if (including_.size() >= kMaxIncludeDepth)
        load_.Fail("includes nest deeper than " + std::to_string(kMaxIncludeDepth) + " files");
      const std::string label = target.file.string();
      std::string why;
      auto text = ReadFile(target.file, &why);
      if (!text) load_.Fail(label + " cannot be read: " + why);
      Json parsed;
      try {
        parsed = ParseLevelJson(*text, label);
      } catch (const LevelError& e) {
        load_.Fail(e.what());
      }
      const Json& shared = *load_.sharedDocs.emplace_back(std::make_unique<Json>(std::move(parsed)));
      const LevelPlace outer = load_.place;
      load_.place = {label, "", "", ""};
      if (!shared.is_object())
        load_.Fail("a shared file is {\"prefabs\": ..., \"assets\": [...]}, got " + Quote(shared));
      load_.CheckKeys(shared, kIncludeKeys, "shared-file");
      including_.push_back(target.key);
      Read(shared);
      including_.pop_back();
      load_.place = outer;
    }
  }

  LoadState& load_;
  std::string levelKey_;                // the level's own path as an include names it
  std::vector<std::string> including_;  // the includes being read, outermost first
  std::set<std::string> included_;
};

}  // namespace

void ReadShared(LoadState& load, const Json& doc) { IncludeWalk(load).Read(doc); }

}  // namespace engine::loading
