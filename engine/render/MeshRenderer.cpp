/*
 * Registers the material fields by name and keeps the component listed in the RenderWorld from
 * `OnEnable` to `OnDisable`; it issues no draw calls itself.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderWorld.h"

namespace engine {

CRYPT_REGISTER_TYPE(MeshRenderer) {
  t.Field("mesh", &MeshRenderer::mesh);
  t.Field("color", &MeshRenderer::color);
  t.Field("emissive", &MeshRenderer::emissive);
  t.Field("emissiveStrength", &MeshRenderer::emissiveStrength).Range(0, 100);
  t.Field("texture", &MeshRenderer::texture);
  t.Field("tiling", &MeshRenderer::tiling).Range(0.01, 100);
  t.Field("worldTiling", &MeshRenderer::worldTiling);
  t.Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::OnEnable() { world().Get<RenderWorld>().Add(*this); }

void MeshRenderer::OnDisable() {
  // `Find` may give null, in which case there is no list to leave.
  if (RenderWorld* render = world().Find<RenderWorld>()) render->Remove(*this);
}

}  // namespace engine
