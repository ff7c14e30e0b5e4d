#pragma once
// Draws a RenderView with OpenGL: a shadow map for the chosen spot light, then the lit,
// fogged scene, multisampled when the tier asks and the driver allows, at the tier's
// render scale, into a given framebuffer. Needs a current context for its whole life.
#include <array>
#include <memory>
#include <string>

#include "engine/render/FrameTarget.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshShape.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Renderer {
 public:
  Renderer(const Gl& gl, const QualitySettings& quality);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the shaders, shapes and surfaces; false with the reason.
  bool Init(std::string& error);

  // Draws into `target` (0 is the window) of `width` x `height` pixels, and leaves it bound.
  void Draw(const RenderView& view, int width, int height, GLuint target);

  const QualitySettings& quality() const { return quality_; }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };
  struct SceneUniforms {
    GLint viewProjection, cameraPosition, ambient, fogColor, fogDensity, gamma, surfaces, shadowMap, lightCount,
        lightPosition, lightColor, lightDirection, shadowLight, shadowMatrix, shadowTexel;
  };

  void BuildMeshes();
  void BuildSurfaces();
  bool BuildShadowMap();
  void UploadInstances(const RenderView& view);
  void BindInstances(const GpuMesh& mesh, int first) const;
  void DrawShadowMap(const RenderView& view);
  void DrawScene(const RenderView& view, int width, int height);
  void SetLights(const RenderView& view, const DrawBatch& batch);

  const Gl& gl_;
  QualitySettings quality_;
  ShaderProgram scene_;
  ShaderProgram shadow_;
  SceneUniforms uniforms_{};
  GLint shadowViewProjection_ = -1;
  std::array<GpuMesh, kMeshShapeCount> meshes_{};
  GLuint instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint surfaces_ = 0;
  GLuint shadowTexture_ = 0;
  GLuint shadowFramebuffer_ = 0;
  int samples_ = 0;
  bool blitChecked_ = false;
  std::unique_ptr<FrameTarget> multisampled_;
  // The scene at the render scale, before it is blown up to the target's size.
  std::unique_ptr<FrameTarget> scaled_;
};

}  // namespace engine
