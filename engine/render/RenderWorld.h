#pragma once
// What one world has to draw (world.Get<RenderWorld>()): the enabled cameras, lights and
// mesh renderers of its active objects, which add and remove themselves as they are
// enabled and disabled, and the active scene's render settings.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class World;

class RenderWorld : public WorldSystem {
 public:
  // After the interface and the console: it draws what they laid out.
  static constexpr SystemOrder kOrder{Phase::Gui, 2};
  explicit RenderWorld(World& world) : world_(world) {}

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);

  // The highest depth; between equals, the camera enabled last.
  Camera* ActiveCamera() const;
  const std::vector<Ref<Light>>& lights() const { return lights_; }
  const std::vector<Ref<MeshRenderer>>& renderers() const { return renderers_; }

  // The active scene's "render" settings; a fault in them is logged once per scene.
  RenderSettings settings();

 private:
  struct EnabledCamera {
    Ref<Camera> camera;
    uint64_t order;
  };

  World& world_;
  std::vector<EnabledCamera> cameras_;
  uint64_t nextOrder_ = 0;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<MeshRenderer>> renderers_;
  std::string reportedScene_;
};

}  // namespace engine
