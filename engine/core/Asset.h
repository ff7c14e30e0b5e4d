#pragma once
// Every asset a level declares (clips, sounds, sprites, animator graphs) derives from this;
// a Scene keeps its level's assets by kind and name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Asset {
  virtual ~Asset() = default;
  std::string name;
  // The calls the asset makes as it plays (a clip's events), as the level wrote them, so
  // that lint can check their targets and methods.
  virtual std::vector<const nlohmann::json*> Calls() const { return {}; }
  // Other assets it plays (an animator's clips).
  virtual std::vector<std::shared_ptr<const Asset>> Uses() const { return {}; }
};

}  // namespace engine
