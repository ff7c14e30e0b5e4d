#pragma once
// Bounds a level must keep to load at all, for what a subsystem could not run in any frame
// (dynamic bodies piled so deep that the physics step would need gigabytes). Each
// subsystem registers its own; the level loader runs them on the objects it made, once
// every field is set and before anything wakes, and a level over a bound is a LevelError.
//
//   CRYPT_REGISTER_LEVEL_LIMIT(CheckStartingOverlaps);
//
// A limit throws LimitError for the first bound a level breaks.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/reflect/LoadContext.h"

namespace engine {

class GameObject;

struct LimitError : FieldError {
  LimitError(const GameObject* where, std::string typeName, const std::string& problem)
      : FieldError(problem), object(where), type(std::move(typeName)) {}
  const GameObject* object;  // the object the message names, or null for the level as a whole
  std::string type;          // the component type it names, or ""
};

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
