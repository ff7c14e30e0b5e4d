/*
 * Builds test scenes straight from objects and components, without a level file. AddShape makes
 * one scaled mesh object, and BuildCorridor uses it for a whole furnished corridor, then adds a
 * lamp and a camera with a light attached. The pointers it returns refer to components in the
 * world passed in, so they must not outlive it.
 */
#pragma once
// A stretch of crypt corridor built in code: stone floor, walls and ceiling, a wooden
// crate ahead, a flickering lamp further on, and the player's camera with its flashlight.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine::testing {

// The size is applied as the object's scale, and the rotation is left alone; a caller can turn the
// shape through the returned renderer.
inline MeshRenderer& AddShape(Scene& scene, const char* name, MeshShape mesh, const Vec3& position, const Vec3& size,
                              SurfaceTexture texture = SurfaceTexture::Stone) {
  GameObject& obj = scene.CreateObject(name);
  obj.transform().SetPosition(position);
  obj.transform().SetLocalScale(size);
  auto& r = obj.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.texture = texture;
  return r;
}

struct Corridor {
  Camera* camera;
  Light* flashlight;
};

inline Corridor BuildCorridor(World& world) {
  Scene& scene = world.activeScene();
  // The pieces meet without gaps: the ceiling's underside is at 3.05 - 0.05 = 3, the walls' inner
  // faces are at 2.1 - 0.1 = 2 on either side, and the crate's base is at 0.45 - 0.45 = 0.
  AddShape(scene, "floor", MeshShape::Plane, {0, 0, 10}, {4, 1, 24});
  AddShape(scene, "ceiling", MeshShape::Box, {0, 3.05f, 10}, {4, 0.1f, 24});
  AddShape(scene, "left wall", MeshShape::Box, {-2.1f, 1.5f, 10}, {0.2f, 3, 24});
  AddShape(scene, "right wall", MeshShape::Box, {2.1f, 1.5f, 10}, {0.2f, 3, 24});
  AddShape(scene, "crate", MeshShape::Box, {0.3f, 0.45f, 4}, {0.9f, 0.9f, 0.9f}, SurfaceTexture::Wood);
  AddShape(scene, "urn", MeshShape::Cylinder, {-1.3f, 0.4f, 6}, {0.5f, 0.4f, 0.5f}, SurfaceTexture::Metal);

  GameObject& lamp = scene.CreateObject("lamp");
  lamp.transform().SetPosition({1.6f, 2.2f, 12});
  auto& bulb = AddShape(scene, "lamp glass", MeshShape::Sphere, {1.6f, 2.2f, 12}, Vec3(0.15f), SurfaceTexture::None);
  bulb.emissive = {1, 0.6f, 0.3f, 1};
  bulb.emissiveStrength = 3;
  // The glass surrounds the lamp's light, both being at the same point, so it is kept out of the
  // shadow casters.
  bulb.castShadows = false;
  auto& lampLight = lamp.AddComponent<Light>();
  lampLight.color = {1, 0.65f, 0.35f, 1};
  lampLight.intensity = 2;
  lampLight.range = 6;
  lampLight.flicker = 0.5f;

  GameObject& eye = scene.CreateObject("player camera");
  eye.transform().SetPosition({0, 1.6f, 0});
  auto& camera = eye.AddComponent<Camera>();
  // As a child of the camera object, the flashlight follows wherever the camera moves or turns.
  GameObject& torch = scene.CreateObject("flashlight", &eye.transform());
  torch.transform().SetLocalPosition({0.2f, -0.2f, 0});
  torch.transform().SetLocalEulerAngles({10, -2, 0});
  auto& flashlight = torch.AddComponent<Light>();
  flashlight.lightType = LightType::Spot;
  flashlight.intensity = 25;
  flashlight.range = 18;
  flashlight.spotAngle = 50;
  flashlight.castShadows = true;
  return {&camera, &flashlight};
}

}  // namespace engine::testing
