#pragma once
// Bounds a level must keep to load at all, for what a subsystem could not run in any frame
// (dynamic bodies piled so deep that the physics step would need gigabytes). Each
// subsystem registers its own; the level loader runs them on the objects it made, once
// every field is set and before anything wakes, and a level over a bound is a LevelError.
//
//   CRYPT_REGISTER_LEVEL_LIMIT(RefuseDeepPiles);
//
// A limit throws FieldError for the first bound a level breaks, with a message about the
// level as a whole (naming the objects it is about).
#include <functional>
#include <span>
#include <vector>

namespace engine {

class GameObject;

using LevelLimit = std::function<void(std::span<GameObject* const> objects)>;

class LevelLimits {
 public:
  static LevelLimits& Get();
  void Register(LevelLimit limit) { limits_.push_back(std::move(limit)); }
  const std::vector<LevelLimit>& all() const { return limits_; }

 private:
  std::vector<LevelLimit> limits_;
};

}  // namespace engine

#define CRYPT_LEVEL_LIMIT_CONCAT2(a, b) a##b
#define CRYPT_LEVEL_LIMIT_CONCAT(a, b) CRYPT_LEVEL_LIMIT_CONCAT2(a, b)
#define CRYPT_REGISTER_LEVEL_LIMIT(limit)                                                   \
  [[maybe_unused]] static const bool CRYPT_LEVEL_LIMIT_CONCAT(cryptLevelLimit_, __LINE__) = \
      (::engine::LevelLimits::Get().Register(limit), true)
