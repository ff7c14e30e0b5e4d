#pragma once
// What reading a field needs from its surroundings: the objects a reference may name and
// the assets a handle may name. The level loader, Instantiate and the console provide one.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

#include "engine/core/Printable.h"

namespace engine {

class GameObject;
class World;

// A field value that does not fit its field; the message says what was expected. Level or
// console text quoted in it is escaped, so that it prints whole and harmless.
struct FieldError : std::runtime_error {
  explicit FieldError(const std::string& message) : std::runtime_error(Printable(message)) {}
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // `id` is the text after '#': an object's level id, or "@N" for the object with instance id N.
  virtual GameObject* FindObject(std::string_view id) = 0;
  virtual std::shared_ptr<const Asset> FindAsset(std::string_view kind, std::string_view name) = 0;
};

// Finds objects and assets in the world's scenes: the console and Instantiate use it.
class WorldLoadContext : public LoadContext {
 public:
  explicit WorldLoadContext(World& world) : world_(world) {}
  GameObject* FindObject(std::string_view id) override;
  std::shared_ptr<const Asset> FindAsset(std::string_view kind, std::string_view name) override;

 private:
  World& world_;
};

// How a reference to an object is written: "#id", or "#@N" for an object made in code.
std::string ObjectRefText(const GameObject& obj);

}  // namespace engine
