#pragma once
// What the animation tests share: a load context that keeps the assets it has read, and a
// component whose operation "Mark" records what clip events sent it and in which frame.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/reflect/AssetTypes.h"
#include "engine/reflect/LoadContext.h"

namespace engine::testing {

class Assets : public LoadContext {
 public:
  explicit Assets(World& world) : objects_(world) {}

  GameObject* FindObject(std::string_view id) override { return objects_.FindObject(id); }
  std::shared_ptr<const Asset> FindAsset(std::string_view kind, std::string_view name) override {
    auto it = assets_.find({std::string(kind), std::string(name)});
    return it == assets_.end() ? nullptr : it->second;
  }

  // Reads a definition with the reader registered for `kind`; throws FieldError on a fault.
  template <class T> std::shared_ptr<const T> Read(const std::string& kind, const nlohmann::json& definition) {
    const AssetReader* reader = AssetTypes::Get().Find(kind);
    if (!reader) throw std::logic_error("no reader for " + kind);
    std::shared_ptr<const Asset> asset = (*reader)(definition, *this);
    assets_[{kind, asset->name}] = asset;
    return std::dynamic_pointer_cast<const T>(asset);
  }

 private:
  WorldLoadContext objects_;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const Asset>> assets_;
};

class Listener : public Component {
 public:
  struct Heard {
    std::string mark;
    int64_t frame;
    friend bool operator==(const Heard&, const Heard&) = default;
  };
  std::vector<Heard> heard;
  void Mark(const std::string& what) { heard.push_back({what, world().time().frameCount()}); }
};

}  // namespace engine::testing
