#include "engine/harness/Harness.h"

#include "engine/harness/InputScriptKeys.h"

#include "engine/level/BuildList.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformWorld.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

WorldConfig ConfigOf(const HarnessOptions& options) {
  WorldConfig config;
  config.seed = options.seed;
  config.app.dataDir = options.dataDir;
  config.app.online = options.online;
  config.app.headless = options.headless;
  return config;
}

std::string ReferenceProblem(const nlohmann::json& value) {
  if (!value.is_string() || value.get<std::string>().size() < 2 || value.get<std::string>()[0] != '#' ||
      value.get<std::string>().find('.') != std::string::npos)
    return "expected an object \"#id\", got " + value.dump();
  return "";
}

}  // namespace

Harness::Harness(HarnessOptions options)
    : options_(std::move(options)), world_(MakeWorld(ConfigOf(options_))) {
  World& world = *world_;
  world.profiler().SetEnabled(options_.profile);
  ScriptRunner& runner = script();
  Console& con = console();

  runner.On(
      "console", [&con](const nlohmann::json& value) { con.Execute(value.get<std::string>()); },
      [&con](const nlohmann::json& value) -> std::string {
        if (!value.is_string()) return "expected a command text, got " + value.dump();
        return con.Check(value.get<std::string>());
      });

  // A UI button clicked: its "Click" operation, as a pointer release on it would call.
  runner.On(
      "click",
      [&world](const nlohmann::json& value) {
        const std::string target = value.get<std::string>();
        WorldLoadContext ctx(world);
        GameObject* obj = ctx.FindObject(std::string_view(target).substr(1));
        if (!obj) throw ScriptError("no object with id \"" + target.substr(1) + "\"");
        if (TypeRegistry::Get().SendMessage(*obj, "Click", {}) == 0)
          throw ScriptError(target + " has nothing to click (no component with an operation \"Click\")");
      },
      ReferenceProblem);
  BindInputScriptKeys(world, runner);
}

std::optional<HarnessFailure> Harness::Start() {
  if (!options_.script.empty()) {
    auto text = ReadFile(options_.script);
    if (!text) return HarnessFailure{2, "cannot read the script " + options_.script.string()};
    std::string error;
    if (!script().Load(*text, options_.script.string(), error)) return HarnessFailure{2, error};
  }
  if (!options_.trace.empty() && !world_->trace().OpenFile(options_.trace.string()))
    return HarnessFailure{2, "cannot write the trace to " + options_.trace.string()};
  std::vector<BuildListEntry> list;
  try {
    list = ReadBuildList(options_.levels / "build.json");
  } catch (const LevelError& e) {
    return HarnessFailure{1, e.what()};
  }
  InstallBuildList(*world_, list);
  return LoadFirstScene(list);
}

std::optional<HarnessFailure> Harness::LoadFirstScene(const std::vector<BuildListEntry>& list) {
  SceneManager& scenes = world_->scenes();
  std::optional<int> index;
  std::filesystem::path file;
  std::string name;
  if (options_.scene.empty()) {
    index = 0;
  } else if (int i = scenes.IndexOf(options_.scene); i >= 0) {
    index = i;
  } else {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options_.scene, ec))
      return HarnessFailure{2, "--scene: \"" + options_.scene + "\" is neither a scene of the build list nor a level file"};
    file = options_.scene;
    for (size_t i = 0; i < list.size(); ++i)
      if (std::filesystem::equivalent(list[i].file, file, ec)) index = static_cast<int>(i);
  }
  if (index) {
    file = list[static_cast<size_t>(*index)].file;
    name = list[static_cast<size_t>(*index)].name;
  }
  // The first scene is loaded once, into the game's own world, so that nothing in it (its
  // synthesised sounds above all) is built twice. A fault in it ends the run before it
  // starts: the loader throws before anything wakes and leaves nothing behind. Later
  // switches only report a fault and leave an empty scene.
  std::optional<std::string> fault;
  try {
    if (!index) name = ReadLevelName(file);
  } catch (const LevelError& e) {
    return HarnessFailure{1, e.what()};
  }
  const auto loadFirst = [&fault, file](Scene& scene) {
    try {
      LoadLevelFile(scene, file);
    } catch (const LevelError& e) {
      fault = e.what();
    }
  };
  if (index) {
    // For this one load the build list's entry reports its fault here; then the list is
    // put back as it was.
    std::vector<SceneEntry> entries = scenes.buildList();
    std::vector<SceneEntry> first = entries;
    first[static_cast<size_t>(*index)].build = loadFirst;
    scenes.SetBuildList(std::move(first));
    scenes.LoadNow(*index);
    scenes.SetBuildList(std::move(entries));
  } else {
    scenes.LoadNow(SceneEntry{name, loadFirst});
  }
  if (fault) return HarnessFailure{1, *fault};
  return std::nullopt;
}

int64_t Harness::Run() {
  const int64_t limit = options_.frames.value_or(script().lastFrame() + 1);
  int64_t frames = 0;
  while (frames < limit && !world_->Get<AppServices>().QuitRequested()) {
    world_->Step(options_.dt);
    ++frames;
  }
  return frames;
}

}  // namespace engine
