#include "engine/core/World.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Introspection.h"

namespace engine {

World::World(uint64_t seed) : random_(seed), scheduler_(time_, log_), scenes_(*this) {
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  active_ = std::make_unique<Scene>(*this, "", -1);
  time_.OnTimeScaleChanged([this](float scale) { trace_.Emit("timescale", {{"value", scale}}); });
  logSink_ = log_.AddSink([this](log::Level level, std::string_view message) {
    trace_.Emit("log", {{"level", log::LevelName(level)}, {"message", message}});
  });
}

World::~World() {
  // The sink writes to the trace through this world, so it is removed before anything is torn
  // down.
  log_.RemoveSink(logSink_);
  // Components may talk to systems while they are torn down, so scenes go first.
  active_.reset();
  persistent_.reset();
  ForEachSystem([](WorldSystem& s) { s.OnFrameEnd(); });
  // runOrder_ holds plain pointers to systems owned by made_, so it is cleared first. The systems
  // then go in reverse order of their creation.
  runOrder_.clear();
  while (!made_.empty()) made_.pop_back();
}

void World::AddSystem(std::type_index type, SystemOrder order, std::unique_ptr<WorldSystem> system) {
  if (systems_.contains(type)) throw std::logic_error(std::string("a second ") + type.name() + " in one world");
  // upper_bound places a system after those of equal order, so ties run in the order they were
  // added.
  auto at = std::upper_bound(runOrder_.begin(), runOrder_.end(), order,
                             [](SystemOrder o, const Ordered& e) { return o < e.order; });
  const auto index = static_cast<size_t>(at - runOrder_.begin());
  runOrder_.insert(at, {order, system.get()});
  // If the system at position 2 is running and a new one is inserted at 1, the cursor moves to 3
  // with the running system, which would otherwise run twice.
  for (size_t& cursor : cursors_)
    if (index <= cursor) ++cursor;
  systems_.emplace(type, system.get());
  made_.push_back(std::move(system));
}

void World::Step(float unscaledDt) {
  time_.BeginFrame(unscaledDt);
  // Set after BeginFrame, so that lines traced in this frame carry its own time.
  trace_.SetClock(time_.frameCount(), time_.time());
  for (const PhaseInfo& phase : kPhases) {
    ProfileScope scope(profiler_, phase.profileName);
    ForEachSystem([&](WorldSystem& s) { s.Run(phase.phase); });
    RunOwnPart(phase.phase);
  }
  time_.EndFrame();
}

void World::ForEachSystem(const std::function<void(WorldSystem&)>& call) {
  // By position, as a system may make another meanwhile: AddSystem keeps the cursor on the
  // system that is running, so one made with a later order still runs this time.
  cursors_.push_back(0);
  for (; cursors_.back() < runOrder_.size(); ++cursors_.back()) call(*runOrder_[cursors_.back()].system);
  cursors_.pop_back();
}

void World::RunOwnPart(Phase phase) {
  switch (phase) {
    case Phase::Start: StartPending(); break;
    case Phase::Update: UpdateAll(); break;
    case Phase::Sequences: scheduler_.Run(); break;
    case Phase::EndOfFrame:
      // Destroyed objects go before the switch, and systems hear of the frame's end last, when the
      // new scene is in place.
      FlushDestroyed();
      scenes_.ApplyPending();
      ForEachSystem([](WorldSystem& s) { s.OnFrameEnd(); });
      break;
    default: break;
  }
}

void World::StartPending() {
  // Objects made during this phase start in the next frame.
  const uint64_t madeBefore = lastInstanceId();
  starters_.ForEach([&](Component& c) {
    const GameObject& obj = c.gameObject();
    // Components skipped here stay in starters_ and are looked at again next frame, so a disabled
    // one starts once it is enabled.
    if (!c.enabled_ || !c.awoken_ || c.pendingDestroy_ || obj.InstanceId() > madeBefore || obj.pendingDestroy() ||
        !obj.activeInHierarchy())
      return;
    // Marked and removed before the call, so that Start runs only once per component.
    c.started_ = true;
    starters_.Remove(c);
    c.Start();
  });
}

void World::UpdateAll() {
  const bool profiling = profiler_.enabled();
  updaters_.ForEach([&](Component& c) {
    const GameObject& obj = c.gameObject();
    // Requiring started_ guarantees that Start comes before the first Update.
    if (!c.started_ || !c.enabled_ || c.pendingDestroy_ || obj.pendingDestroy() || !obj.activeInHierarchy()) return;
    if (profiling) {
      ProfileScope scope(profiler_, Introspection::TypeName(c));
      c.Update();
    } else {
      c.Update();
    }
  });
}

void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* obj = stack.back();
    stack.pop_back();
    // The whole subtree is marked now, so none of it is updated again this frame, but only the top
    // object is queued.
    obj->pendingDestroy_ = true;
    for (GameObject* child : obj->ChildObjects()) stack.push_back(child);
  }
  pendingObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  if (&component == &component.gameObject().transform()) {
    log_.Error("the Transform of \"", component.gameObject().name(), "\" cannot be destroyed on its own");
    return;
  }
  component.pendingDestroy_ = true;
  pendingComponents_.emplace_back(&component);
}

void World::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Moved out first, because OnDestroy may add to the pending list during the loop.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : components) {
      Component* c = ref.get();
      // The component may already be gone, for instance along with its object in an earlier round.
      if (!c) continue;
      GameObject& obj = c->gameObject();
      if (c->enableCalled_) c->Disable();
      if (c->awoken_) c->OnDestroy();
      // Comes after OnDestroy, so that anything started there is cancelled too.
      scheduler_.Forget(*c);
      auto& list = obj.components_;
      // Erasing the owning pointer frees the component, so c must not be used after this.
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
      NoteStructureChange();
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& ref : objects)
      if (GameObject* obj = ref.get()) obj->scene().DestroyNow(*obj);
  }
}

void World::DontDestroyOnLoad(GameObject& object) {
  // The whole tree moves, since a child cannot be in another scene than its root.
  GameObject& root = object.transform().root().gameObject();
  if (&root.scene() == persistent_.get()) return;
  persistent_->Adopt(root.scene(), root);
}

GameObject* World::FindWithTag(const std::string& tag) {
  // Every object starts with the default tag and never notes it, so for that one tag the
  // scenes are walked.
  if (tag == GameObject::kDefaultTag) {
    if (GameObject* obj = active_->FindWithTag(tag)) return obj;
    return persistent_->FindWithTag(tag);
  }
  return tags_.Find(tag, *active_, *persistent_);
}

void World::ReplaceActiveScene(const std::string& name, int buildIndex,
                               const std::function<void(Scene&)>& build) {
  // Systems are told while the old scene is still intact.
  ForEachSystem([&](WorldSystem& s) { s.OnSceneUnloading(*active_); });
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
    log_.Error("scene \"", name, "\" failed to load: ", e.what());
  }
  // Still loading unless the build function ended the load itself; after an error this closes the
  // partly built scene.
  if (active_->loading()) active_->EndLoad();
  ForEachSystem([&](WorldSystem& s) { s.OnSceneLoaded(*active_); });
}

}  // namespace engine
