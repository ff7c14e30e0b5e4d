#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
const std::string kPhaseNames[] = {"phase.input",     "phase.physics",   "phase.start", "phase.update",
                                   "phase.sequences", "phase.navigation", "phase.animation",
                                   "phase.gui",       "phase.endOfFrame"};
}

World::World(WorldConfig config) : random_(config.seed), scheduler_(time_) {
  if (config.app.dataDir.empty()) config.app.dataDir = DefaultDataDir();
  app_ = std::make_unique<AppServices>(config.app, &trace_);
  prefs_ = std::make_unique<Preferences>(config.prefsFile.empty() ? config.app.dataDir / "prefs.json"
                                                                 : config.prefsFile);
  scenes_ = std::make_unique<SceneManager>(*this);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  active_ = std::make_unique<Scene>(*this, "", -1);
  time_.OnTimeScaleChanged([this](float scale) { trace_.Emit("timescale", {{"value", scale}}); });
  logSink_ = log::AddSink([this](log::Level level, std::string_view message) {
    trace_.Emit("log", {{"level", log::LevelName(level)}, {"message", message}});
  });
}

World::~World() {
  log::RemoveSink(logSink_);
  // Components may talk to subsystems while they are torn down, so scenes go first.
  active_.reset();
  persistent_.reset();
  while (!systemOrder_.empty()) systemOrder_.pop_back();
  if (prefs_->dirty()) prefs_->Save();
}

void World::RunPhase(Phase phase, const std::string& name) {
  ProfileScope scope(profiler_, name);
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Run(phase);
}

void World::Step(float unscaledDt) {
  time_.BeginFrame(unscaledDt);
  trace_.SetClock(time_.frameCount(), time_.time());

  RunPhase(Phase::Input, kPhaseNames[0]);
  RunPhase(Phase::Physics, kPhaseNames[1]);
  {
    ProfileScope scope(profiler_, kPhaseNames[2]);
    StartPending(*persistent_);
    StartPending(*active_);
  }
  {
    ProfileScope scope(profiler_, kPhaseNames[3]);
    UpdateAll(*persistent_);
    UpdateAll(*active_);
  }
  {
    ProfileScope scope(profiler_, kPhaseNames[4]);
    scheduler_.Run();
  }
  RunPhase(Phase::Navigation, kPhaseNames[5]);
  RunPhase(Phase::Animation, kPhaseNames[6]);
  RunPhase(Phase::Gui, kPhaseNames[7]);
  {
    ProfileScope scope(profiler_, kPhaseNames[8]);
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->Run(Phase::EndOfFrame);
    FlushDestroyed();
    scenes_->ApplyPending();
    prefs_->SaveIfDue(time_.unscaledTime());
  }
  time_.EndFrame();
}

void World::StartPending(Scene& scene) {
  // Objects made during this phase start in the next frame.
  const size_t count = scene.objects().size();
  for (size_t i = 0; i < count && i < scene.objects().size(); ++i) {
    GameObject& obj = *scene.objects()[i];
    if (obj.pendingDestroy() || !obj.activeInHierarchy()) continue;
    for (size_t k = 0; k < obj.components().size(); ++k) {
      Component& c = *obj.components()[k];
      if (c.started_ || !c.enabled_ || !c.awoken_ || c.pendingDestroy_) continue;
      c.started_ = true;
      c.Start();
      if (!obj.activeInHierarchy()) break;
    }
  }
}

void World::UpdateAll(Scene& scene) {
  const size_t count = scene.objects().size();
  const bool profiling = profiler_.enabled();
  for (size_t i = 0; i < count && i < scene.objects().size(); ++i) {
    GameObject& obj = *scene.objects()[i];
    if (obj.pendingDestroy() || !obj.activeInHierarchy()) continue;
    for (size_t k = 0; k < obj.components().size(); ++k) {
      Component& c = *obj.components()[k];
      if (!c.started_ || !c.enabled_ || c.pendingDestroy_) continue;
      if (profiling) {
        ProfileScope scope(profiler_, TypeRegistry::Get().TypeName(c));
        c.Update();
      } else {
        c.Update();
      }
      if (!obj.activeInHierarchy()) break;
    }
  }
}

void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* obj = stack.back();
    stack.pop_back();
    obj->pendingDestroy_ = true;
    for (GameObject* child : obj->ChildObjects()) stack.push_back(child);
  }
  pendingObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  if (dynamic_cast<Transform*>(&component)) {
    log::Error("the Transform of \"", component.gameObject().name(), "\" cannot be destroyed on its own");
    return;
  }
  component.pendingDestroy_ = true;
  pendingComponents_.emplace_back(&component);
}

void World::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c) continue;
      GameObject& obj = c->gameObject();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      scheduler_.Forget(*c);
      auto& list = obj.components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* obj = ref.get()) obj->scene().DestroyNow(*obj);
  }
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root.scene() == persistent_.get()) return;
  persistent_->Adopt(root.scene(), root);
}

GameObject* World::FindWithTag(const std::string& tag) {
  if (GameObject* obj = active_->FindWithTag(tag)) return obj;
  return persistent_->FindWithTag(tag);
}

void World::ReplaceActiveScene(const std::string& name, int buildIndex,
                               const std::function<void(Scene&)>& build) {
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnSceneUnloading(*active_);
  // The old scene is torn down while a fresh one is already active, so teardown code
  // never finds the world without a scene.
  auto old = std::move(active_);
  active_ = std::make_unique<Scene>(*this, name, buildIndex);
  old.reset();
  active_->BeginLoad();
  // A scene that fails to build is reported and left as far as it got; the game goes on.
  try {
    if (build) build(*active_);
  } catch (const std::exception& e) {
    log::Error("scene \"", name, "\" failed to load: ", e.what());
  }
  if (active_->loading()) active_->EndLoad();
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->OnSceneLoaded(*active_);
}

}  // namespace engine
