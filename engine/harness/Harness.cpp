/*
 * Sets up a world from the options, starts it on its first scene and steps it frame by frame. The
 * constructor wires the script keys, Start prepares the run in a fixed order (script and session,
 * recording, trace, build list, first scene), and RunUntil does the stepping. A recorded session
 * overrides the options and the world's settings before the scene loads, so that the scene wakes
 * under them. Failures in Start come back as an exit code with a message, and FinishTrace and
 * FinishRecording close the output files after the run.
 */
#include "engine/harness/Harness.h"

#include "engine/harness/InputScriptKeys.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/level/BuildList.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformWorld.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// Carries over only what the world needs while it is being made; the paths, the scene and the
// frame limit are read later, by Start and RunUntil.
WorldConfig ConfigOf(const HarnessOptions& options) {
  WorldConfig config;
  config.seed = options.seed;
  config.app.dataDir = options.dataDir;
  config.app.online = options.online;
  config.app.headless = options.headless;
  config.app.lockDataDir = options.lockDataDir;
  return config;
}

// "#door" passes and "#door.Lever" does not: a click is sent to the whole object, so a type after
// a dot would have no meaning.
std::string ReferenceProblem(const nlohmann::json& value) {
  if (!value.is_string() || value.get<std::string>().size() < 2 || value.get<std::string>()[0] != '#' ||
      value.get<std::string>().find('.') != std::string::npos)
    return "expected an object \"#id\", got " + value.dump();
  return "";
}

}  // namespace

// options_ is declared before world_ and so is already filled when ConfigOf reads it; swapping the
// two members would break this.
Harness::Harness(HarnessOptions options)
    : options_(std::move(options)), world_(MakeWorld(ConfigOf(options_))) {
  World& world = *world_;
  world.profiler().SetEnabled(options_.profile);
  ScriptRunner& runner = script();
  Console& con = console();

  // Execute's result is dropped on purpose of the flow: a command that fails at its frame is
  // logged and the script goes on, while one of the wrong shape is caught by the check that
  // follows.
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
        // ReferenceProblem has made sure of the leading '#' that substr(1) drops. The object is
        // looked up when the line runs, as it may not exist earlier.
        const std::string target = value.get<std::string>();
        WorldLoadContext ctx(world);
        GameObject* obj = ctx.FindObject(std::string_view(target).substr(1));
        if (!obj) throw ScriptError("no object with id \"" + target.substr(1) + "\"");
        // The count of receivers is what shows that a click did something; with none, the line
        // fails instead of passing unnoticed.
        if (TypeRegistry::Get().SendMessage(*obj, "Click", {}) == 0)
          throw ScriptError(target + " has nothing to click (no component with an operation \"Click\")");
      },
      ReferenceProblem);
  BindInputScriptKeys(world, runner);
}

std::optional<HarnessFailure> Harness::Start() {
  if (!options_.script.empty()) {
    std::string why;
    auto text = ReadFile(options_.script, &why);
    if (!text) return HarnessFailure{2, "cannot read the script " + options_.script.string() + ": " + why};
    std::string error;
    if (!script().Load(*text, options_.script.string(), error)) return HarnessFailure{2, error};
    // Must come before the first scene is loaded, since the session may replace the scene, the
    // seed, the reachability and the preferences.
    if (auto failure = ApplySession()) return failure;
  }
  if (!options_.record.empty()) {
    // What a script does would be recorded only as far as it reaches input.
    if (!options_.script.empty())
      return HarnessFailure{2, "--record records a session played by hand, not one driven by a script"};
    std::string error;
    recorder_ = SessionRecorder::Open(options_.record, error);
    if (!recorder_) return HarnessFailure{2, error};
  }
  // Nothing was played: no recording is left behind.
  const auto fail = [this](HarnessFailure failure) {
    // Once the recorder is open, each failure below goes through this function; a plain return
    // would skip Abandon.
    if (recorder_) recorder_->Abandon();
    recorder_.reset();
    return failure;
  };
  if (!options_.trace.empty() && !world_->trace().OpenFile(options_.trace.string()))
    return fail({2, world_->trace().error()});
  std::vector<BuildListEntry> list;
  try {
    list = ReadBuildList(options_.levels / "build.json");
  } catch (const LevelError& e) {
    return fail({1, e.what()});
  }
  InstallBuildList(*world_, list);
  // As the first scene's Awake will read them.
  const std::string preferences = world_->Get<Preferences>().Text();
  if (auto failure = LoadFirstScene(list)) return fail(*failure);
  // Begin needs firstScene_, which LoadFirstScene fills in, but the preferences as they were
  // before the scene could change them, hence the copy taken above.
  if (recorder_)
    recorder_->Begin(*world_, {options_.seed, firstScene_, world_->Get<AppServices>().InternetReachable(), preferences});
  return std::nullopt;
}

// Checks all keys before it applies one, so a misspelt or mistyped key changes nothing. Only
// replacing the preferences can still fail after that, and Start then ends the run.
std::optional<HarnessFailure> Harness::ApplySession() {
  const auto& session = script().session();
  if (!session) return std::nullopt;
  const auto fail = [this](const std::string& problem) {
    return HarnessFailure{2, Printable(options_.script.string() + ":" + std::to_string(script().sessionLine()) +
                                       ": \"session\": " + problem)};
  };
  for (const auto& [key, value] : session->items()) {
    // Takes 0 and 7, but neither -1 nor 1.5.
    if (key == "seed" && !value.is_number_unsigned()) return fail("\"seed\" needs a whole number from 0, got " + value.dump());
    if (key == "scene" && (!value.is_string() || value.get<std::string>().empty()))
      return fail("\"scene\" needs a scene name or a level file, got " + value.dump());
    if (key == "online" && !value.is_boolean()) return fail("\"online\" needs true or false, got " + value.dump());
    if (key == "preferences" && !value.is_object()) return fail("\"preferences\" needs an object, got " + value.dump());
    if (key != "seed" && key != "scene" && key != "online" && key != "preferences")
      return fail("unknown key \"" + key + "\" (known: online, preferences, scene, seed)");
  }
  if (session->contains("preferences") && options_.dataDir.empty())
    return fail("the session brings its own preferences: give --data-dir a folder for the replay, so that yours stay as they are");
  if (const auto seed = session->find("seed"); seed != session->end()) {
    // The constructor has already seeded the world from the options, so changing the option alone
    // would have no effect; the generator is seeded again.
    options_.seed = seed->get<uint64_t>();
    world_->random().Seed(options_.seed);
  }
  if (const auto scene = session->find("scene"); scene != session->end()) options_.scene = scene->get<std::string>();
  if (const auto online = session->find("online"); online != session->end())
    world_->Get<AppServices>().SetInternetReachable(online->get<bool>());
  if (const auto prefs = session->find("preferences"); prefs != session->end())
    if (std::string problem = world_->Get<Preferences>().Replace(prefs->dump()); !problem.empty())
      return fail("\"preferences\": " + problem);
  return std::nullopt;
}

// Picks the scene in three steps: no name means index 0, a name in the build list means that
// entry, and anything else must be a level file. A build-list name therefore wins over a file of
// the same name.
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
    // A file that is also in the build list is loaded as that entry, with its index and name.
    // Comparing with `equivalent` matches a relative path or a link too, and an entry that cannot
    // be compared counts as no match.
    for (size_t i = 0; i < list.size(); ++i)
      if (std::filesystem::equivalent(list[i].file, file, ec)) index = static_cast<int>(i);
  }
  // The index may come from the scene manager, so `list` has to be in the same order as the build
  // list installed from it.
  if (index) {
    file = list[static_cast<size_t>(*index)].file;
    name = list[static_cast<size_t>(*index)].name;
  }
  // A level outside the list keeps the text of the option, not the level's own name, because a
  // session's "scene" is resolved by this same method and has to find the file again.
  firstScene_ = index ? name : options_.scene;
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
  // The fault leaves the callback through a reference to a local variable, so this function must
  // not stay in the build list once the method returns; the path is copied.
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

// Frames count from 0, so a script whose last line is for frame 10 needs 11 steps.
int64_t Harness::Run() { return RunUntil({}, script().lastFrame() + 1); }

// A frame limit in the options wins over `framesWithoutLimit`. The result counts the frames of
// this call, not those of the world.
int64_t Harness::RunUntil(const std::function<bool()>& stop, int64_t framesWithoutLimit) {
  const int64_t limit = options_.frames.value_or(framesWithoutLimit);
  int64_t frames = 0;
  // `stop` may be empty, as it is from Run, and is asked last, so not at all once the limit is
  // reached or the game has quit.
  while (frames < limit && !world_->Get<AppServices>().QuitRequested() && !(stop && stop())) {
    // Uses the world's frame count, not the local one, so that a second call carries on in the
    // script where the first left off.
    world_->Step(script().StepFor(world_->time().frameCount(), options_.dt));
    ++frames;
  }
  return frames;
}

// Only the shape is checked here. A command whose target turns out to be missing is still queued
// and recorded, and fails when it runs.
void Harness::EnterCommand(const std::string& command) {
  if (std::string problem = console().Check(command); !problem.empty()) {
    log::Error("console: ", problem);
    return;
  }
  script().Queue("console", command);
  if (recorder_) recorder_->Console(command);
}

std::optional<std::string> Harness::FinishTrace() {
  if (world_->trace().CloseFile()) return std::nullopt;
  return world_->trace().error();
}

// The recorder is dropped whether or not the file was written, so a failure is reported once and a
// second call finds nothing to do.
std::optional<std::string> Harness::FinishRecording() {
  if (!recorder_) return std::nullopt;
  std::string error;
  const bool written = recorder_->Finish(error);
  recorder_.reset();
  if (!written) return error;
  return std::nullopt;
}

}  // namespace engine
