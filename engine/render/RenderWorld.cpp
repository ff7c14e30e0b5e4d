/*
 * Keeps a world's enabled cameras, lights and mesh renderers, chooses the camera to draw from and
 * reads the active scene's render settings. Entries are weak in effect: one whose component is
 * gone reads as null, is skipped by ActiveCamera, and is swept out by the next Add or Remove on
 * its list.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Removes the entry of `target` and any whose component is gone.
template <class T, class Get>
void Erase(std::vector<T>& list, const void* target, Get get) {
  std::erase_if(list, [&](const T& entry) {
    const void* p = get(entry);
    return p == nullptr || p == target;
  });
}

}  // namespace

void RenderWorld::Add(Camera& camera) {
  // Removing first keeps a camera from being listed twice; adding it again also gives it a newer
  // order, which wins ties in depth.
  Remove(camera);
  cameras_.push_back({Ref<Camera>(camera), nextOrder_++});
}

void RenderWorld::Remove(Camera& camera) {
  Erase(cameras_, &camera, [](const EnabledCamera& e) { return e.camera.get(); });
}

void RenderWorld::Add(Light& light) {
  Remove(light);
  lights_.emplace_back(light);
}

void RenderWorld::Remove(Light& light) {
  Erase(lights_, &light, [](const Ref<Light>& l) { return l.get(); });
}

void RenderWorld::Add(MeshRenderer& renderer) {
  Remove(renderer);
  renderers_.emplace_back(renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
  Erase(renderers_, &renderer, [](const Ref<MeshRenderer>& r) { return r.get(); });
}

Camera* RenderWorld::ActiveCamera() const {
  const EnabledCamera* best = nullptr;
  for (const EnabledCamera& e : cameras_) {
    if (!e.camera) continue;
    if (!best || e.camera->depth > best->camera->depth ||
        (e.camera->depth == best->camera->depth && e.order > best->order))
      best = &e;
  }
  return best ? best->camera.get() : nullptr;
}

RenderSettings RenderWorld::settings() {
  const Scene& scene = world_.activeScene();
  const auto& all = scene.settings();
  const auto it = all.find("render");
  // A scene without a "render" section passes null, which reads as the defaults with no error.
  std::string error;
  RenderSettings settings = ReadRenderSettings(it == all.end() ? nlohmann::json() : *it, error);
  // BuildRenderView asks for the settings on each call, so remembering the reported scene keeps a
  // fault from filling the log.
  if (!error.empty() && reportedScene_ != scene.name()) {
    world_.log().Error("scene \"", scene.name(), "\": ", error);
    reportedScene_ = scene.name();
  }
  return settings;
}

}  // namespace engine
