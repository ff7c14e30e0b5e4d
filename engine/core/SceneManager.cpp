/*
 * Turns requests for a scene, by index or name, into a switch of the world's active scene. Resolve
 * checks a request against the build list; LoadNow then switches at once, while the other loads
 * store a single Pending that ApplyPending carries out at the end of a frame. A newer valid
 * request replaces the stored one, and a failed one leaves it alone.
 */
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int SceneManager::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A non-empty name wins over the index, and a negative index also means lookup by name. Otherwise
// the index is range-checked: with 3 scenes, 2 passes and 3 is logged as an error.
std::optional<int> SceneManager::Resolve(int index, const std::string& name) const {
  if (!name.empty() || index < 0) {
    const int found = IndexOf(name);
    if (found < 0) {
      world_.log().Error("scene \"", name, "\" is not in the build list");
      return std::nullopt;
    }
    return found;
  }
  if (index >= static_cast<int>(build_.size())) {
    world_.log().Error("scene index ", index, " is not in the build list (", build_.size(), " scenes)");
    return std::nullopt;
  }
  return index;
}

bool SceneManager::LoadScene(int buildIndex) {
  auto index = Resolve(buildIndex, "");
  if (!index) return false;
  pending_ = Pending{*index, "single", nullptr, 0};
  return true;
}

bool SceneManager::LoadScene(const std::string& name) {
  auto index = Resolve(-1, name);
  if (!index) return false;
  pending_ = Pending{*index, "single", nullptr, 0};
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  auto index = Resolve(-1, name);
  if (!index) return op;  // never finishes, as a failed load
  pending_ = Pending{*index, "async", op, asyncFrames_};
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  auto index = Resolve(buildIndex, "");
  if (!index) return op;
  pending_ = Pending{*index, "async", op, asyncFrames_};
  return op;
}

bool SceneManager::LoadNow(int buildIndex) {
  auto index = Resolve(buildIndex, "");
  if (!index) return false;
  Switch(*index, "start");
  return true;
}

bool SceneManager::LoadNow(const std::string& name) {
  auto index = Resolve(-1, name);
  if (!index) return false;
  Switch(*index, "start");
  return true;
}

void SceneManager::LoadNow(const SceneEntry& entry) {
  // Drops an earlier request, which would otherwise replace this scene at the end of the frame.
  pending_.reset();
  world_.trace().Emit("scene", {{"name", entry.name}, {"how", "start"}});
  world_.ReplaceActiveScene(entry.name, -1, entry.build);
}

const std::string& SceneManager::activeSceneName() const { return world_.activeScene().name(); }

void SceneManager::ApplyPending() {
  if (!pending_) return;
  if (pending_->async) {
    auto& op = *pending_->async;
    // With asyncFrames_ at 10, the first call leaves 9 and sets progress to 0.09, the ninth leaves
    // 1 and sets 0.81, and the tenth falls through to the switch.
    if (--pending_->framesLeft > 0) {
      op.progress = 0.9f * (1.0f - static_cast<float>(pending_->framesLeft) / static_cast<float>(asyncFrames_));
      return;
    }
  }
  // Taken out and cleared before the switch, so a load requested while the new scene is built
  // stays pending for a later call.
  Pending p = std::move(*pending_);
  pending_.reset();
  Switch(p.index, p.how);
  if (p.async) {
    p.async->progress = 1;
    p.async->isDone = true;
  }
}

void SceneManager::Switch(int index, const std::string& how) {
  // A copy, so the entry stays valid even if its build function replaces the build list. The index
  // must come from Resolve, as it is not checked here.
  const SceneEntry entry = build_[static_cast<size_t>(index)];
  world_.trace().Emit("scene", {{"name", entry.name}, {"how", how}});
  world_.ReplaceActiveScene(entry.name, index, entry.build);
}

}  // namespace engine
