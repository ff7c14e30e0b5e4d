#pragma once
// Every asset a level declares (clips, sounds, sprites, animator graphs) derives from this;
// a Scene keeps its level's assets by kind and name.
#include <string>

namespace engine {

struct Asset {
  virtual ~Asset() = default;
  std::string name;
};

}  // namespace engine
