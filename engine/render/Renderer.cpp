/*
 * Draws a RenderView with OpenGL. Init must succeed before Draw: it compiles the two shaders and
 * makes the mesh buffers, the surface texture array, the shadow map and any offscreen targets the
 * quality asks for. Draw then uploads all instances to one shared buffer, fills the shadow map
 * when there are casters, and draws the scene batch by batch, each batch reading its own range of
 * that buffer. The result goes straight to the target or by way of a multisampled target, a
 * reduced-size one, or both.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/SurfaceTexture.h"

namespace engine {

namespace {

constexpr int kSurfaceSize = 256;
constexpr GLenum kMaxAnisotropy = 0x84FF;   // GL_MAX_TEXTURE_MAX_ANISOTROPY(_EXT)
constexpr GLenum kTextureAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY(_EXT)


// Extensions are listed one by one and compared by whole name, so a name that merely begins with
// another does not match it.
bool HasExtension(const Gl& gl, const char* name) {
  GLint count = 0;
  gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

// While a buffer is bound, GL takes the pointer argument of an attribute as a byte offset into
// that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Bounds the settings before anything is sized by them: the light count must fit the fixed arrays
// in SetLights, and the shadow size is a divisor in DrawScene.
Renderer::Renderer(const Gl& gl, const QualitySettings& quality)
    : gl_(gl), quality_(quality), scene_(gl), shadow_(gl) {
  quality_.lightsPerDraw = std::clamp(quality_.lightsPerDraw, 0, kMaxLightsPerDraw);
  quality_.renderScale = std::clamp(quality_.renderScale, 0.1f, 1.0f);
  quality_.shadowSize = std::clamp(quality_.shadowSize, 64, 4096);
}

// Needs the GL context still current. The checks pass over names that were not made, as after an
// Init that stopped early.
Renderer::~Renderer() {
  for (GpuMesh& m : meshes_) {
    if (m.vertexArray) gl_.DeleteVertexArrays(1, &m.vertexArray);
    if (m.vertices) gl_.DeleteBuffers(1, &m.vertices);
    if (m.indices) gl_.DeleteBuffers(1, &m.indices);
  }
  if (instanceBuffer_) gl_.DeleteBuffers(1, &instanceBuffer_);
  if (surfaces_) gl_.DeleteTextures(1, &surfaces_);
  if (shadowTexture_) gl_.DeleteTextures(1, &shadowTexture_);
  if (shadowFramebuffer_) gl_.DeleteFramebuffers(1, &shadowFramebuffer_);
}

// Needs a current GL context. On failure `error` says why and the renderer must not be used for
// drawing; what was already made is released by the destructor.
bool Renderer::Init(std::string& error) {
  if (!scene_.Build(SceneShader(), kNativeDialect, error, quality_.cheapShading ? kCheapShading : "")) return false;
  if (!shadow_.Build(ShadowShader(), kNativeDialect, error)) return false;
  // The values fill the struct by position, so this list must keep the order of its fields.
  uniforms_ = {scene_.Uniform("uViewProjection"), scene_.Uniform("uCameraPosition"), scene_.Uniform("uAmbient"),
               scene_.Uniform("uFogColor"),       scene_.Uniform("uFogDensity"),     scene_.Uniform("uGamma"),
               scene_.Uniform("uSurfaces"),
               scene_.Uniform("uShadowMap"),      scene_.Uniform("uLightCount"),     scene_.Uniform("uLightPosition"),
               scene_.Uniform("uLightColor"),     scene_.Uniform("uLightDirection"), scene_.Uniform("uShadowLight"),
               scene_.Uniform("uShadowMatrix"),   scene_.Uniform("uShadowTexel")};
  shadowViewProjection_ = shadow_.Uniform("uViewProjection");
  gl_.GenBuffers(1, &instanceBuffer_);
  BuildMeshes();
  BuildSurfaces();
  if (!BuildShadowMap()) {
    error = "the driver cannot make a shadow map";
    return false;
  }
  GLint maxSamples = 0;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 4 samples on a driver that allows 2 gives 2. A result of 0 or 1 makes no
  // multisampled target, and the scene is drawn without one.
  samples_ = std::min(quality_.samples, static_cast<int>(maxSamples));
  if (samples_ > 1) multisampled_ = std::make_unique<FrameTarget>(gl_);
  if (quality_.renderScale < 1) scaled_ = std::make_unique<FrameTarget>(gl_);
  // GL holds an error until it is asked for, so this one query covers the setup calls above it.
  if (gl_.GetError() != GL_NO_ERROR) {
    error = "OpenGL reported an error while the renderer was set up";
    return false;
  }
  return true;
}

// Makes one vertex array for each shape, indexed by the MeshShape value, which is how batches look
// their mesh up.
void Renderer::BuildMeshes() {
  for (int i = 0; i < kMeshShapeCount; ++i) {
    const MeshData data = BuildMesh(static_cast<MeshShape>(i));
    GpuMesh& m = meshes_[static_cast<size_t>(i)];
    gl_.GenVertexArrays(1, &m.vertexArray);
    gl_.GenBuffers(1, &m.vertices);
    gl_.GenBuffers(1, &m.indices);
    gl_.BindVertexArray(m.vertexArray);
    gl_.BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    // Per-vertex attributes are tied here to the vertex buffer bound just above. Per-instance ones
    // get only their divisor, which advances them once an instance; BindInstances points them at
    // the data.
    for (GLuint location = 0; location < kVertexAttributes.size(); ++location) {
      const VertexAttribute& a = kVertexAttributes[location];
      gl_.EnableVertexAttribArray(location);
      if (a.perInstance) gl_.VertexAttribDivisor(location, 1);
      else gl_.VertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(a.offset));
    }
    // The index buffer binding is stored in the vertex array, so this must happen while that array
    // is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
  }
  // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
  gl_.BindVertexArray(0);
}

// Puts every surface image into one array texture, so that instances with different surfaces can
// share a draw. Layers follow the SurfaceTexture values, the same number InstanceOf stores in each
// instance.
void Renderer::BuildSurfaces() {
  std::vector<uint8_t> layers;
  for (int i = 0; i < kSurfaceTextureCount; ++i) {
    const SurfaceImage image = BuildSurfaceImage(static_cast<SurfaceTexture>(i), kSurfaceSize);
    layers.insert(layers.end(), image.rgba.begin(), image.rgba.end());
  }
  gl_.GenTextures(1, &surfaces_);
  gl_.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The format is sRGB, so sampling returns linear colour, ready for lighting; alpha is stored as
  // it is.
  gl_.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, kSurfaceSize, kSurfaceSize, kSurfaceTextureCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, layers.data());
  gl_.GenerateMipmap(GL_TEXTURE_2D_ARRAY);
  // One mip level a sample on the cheapest tier, where its bands hide in the coarse pixels.
  gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    quality_.cheapShading ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Floors seen at a grazing angle stay sharp with anisotropic filtering, where there is any.
  if (quality_.anisotropy > 1 && (HasExtension(gl_, "GL_EXT_texture_filter_anisotropic") || HasExtension(gl_, "GL_ARB_texture_filter_anisotropic"))) {
    // Querying the limit first keeps the request within what the driver accepts: 8 asked for and 4
    // supported sets 4.
    GLint most = 1;
    gl_.GetIntegerv(kMaxAnisotropy, &most);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, kTextureAnisotropy, std::min(quality_.anisotropy, static_cast<int>(most)));
  }
}

bool Renderer::BuildShadowMap() {
  gl_.GenTextures(1, &shadowTexture_);
  gl_.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, quality_.shadowSize, quality_.shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares a given depth with the stored one and returns the outcome rather than the
  // depth. With linear filtering above, neighbouring outcomes are blended, which softens the
  // shadow's edge.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl_.GenFramebuffers(1, &shadowFramebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has depth alone, so drawing to and reading from colour are turned off; some
  // desktop GL versions call it incomplete otherwise.
  const GLenum none = GL_NONE;
  gl_.DrawBuffers(1, &none);
  gl_.ReadBuffer(GL_NONE);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// Sends the visible instances and the shadow casters together, so it must run before either pass
// draws.
void Renderer::UploadInstances(const RenderView& view) {
  const size_t bytes = view.instances.size() * sizeof(MeshInstance);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  instanceCapacity_ = std::max(instanceCapacity_, bytes);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  if (bytes) gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), view.instances.data());
}

// Leaves the mesh's vertex array bound for the draw call that follows. The pointers stay in that
// array until the next batch of the same shape replaces them.
void Renderer::BindInstances(const GpuMesh& mesh, int first) const {
  gl_.BindVertexArray(mesh.vertexArray);
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // ES 3.0 has no base instance, so each batch points the attributes at its first instance.
  const size_t base = static_cast<size_t>(first) * sizeof(MeshInstance);
  // A batch whose first instance is 3 starts 3 * sizeof(MeshInstance) bytes in, and each attribute
  // adds its own offset to that.
  for (GLuint location = 0; location < kVertexAttributes.size(); ++location) {
    const VertexAttribute& a = kVertexAttributes[location];
    if (a.perInstance)
      gl_.VertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(base + a.offset));
  }
}

// Draws depth alone from the shadow light's point of view. It leaves its framebuffer and viewport
// set; Draw and DrawScene set their own afterwards.
void Renderer::DrawShadowMap(const RenderView& view) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl_.Viewport(0, 0, quality_.shadowSize, quality_.shadowSize);
  // Clearing depth obeys the depth mask, so writes must be on before the clear.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  // Planes are one-sided, so both faces cast; the offset keeps lit faces out of their own shadow.
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(1.5f, 4.0f);
  gl_.UseProgram(shadow_.id());
  gl_.UniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, &view.shadowViewProjection[0][0]);
  for (const DrawBatch& batch : view.shadowBatches) {
    const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
    BindInstances(mesh, batch.first);
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, batch.count);
  }
  // Turned off again so that the scene pass does not have its depths shifted.
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

// Copies a batch's lights into the shader's slots, using the fourth component of each vector for
// the range and the two cone cosines. The shadow light is passed as a slot rather than a view
// index: for lights {2, 5} with light 5 casting, the slot is 1; -1 means it does not reach this
// batch.
void Renderer::SetLights(const RenderView& view, const DrawBatch& batch) {
  std::array<Vec4, kMaxLightsPerDraw> position{}, color{}, direction{};
  int shadowSlot = -1;
  for (int i = 0; i < batch.lightCount; ++i) {
    const int index = batch.lights[static_cast<size_t>(i)];
    const ViewLight& l = view.lights[static_cast<size_t>(index)];
    position[static_cast<size_t>(i)] = Vec4(l.position, l.range);
    color[static_cast<size_t>(i)] = Vec4(l.color, l.cosInner);
    direction[static_cast<size_t>(i)] = Vec4(l.direction, l.cosOuter);
    if (index == view.shadowLight) shadowSlot = i;
  }
  gl_.Uniform1i(uniforms_.lightCount, batch.lightCount);
  // The whole arrays are sent each time; slots past the count hold zeros.
  gl_.Uniform4fv(uniforms_.lightPosition, kMaxLightsPerDraw, &position[0].x);
  gl_.Uniform4fv(uniforms_.lightColor, kMaxLightsPerDraw, &color[0].x);
  gl_.Uniform4fv(uniforms_.lightDirection, kMaxLightsPerDraw, &direction[0].x);
  gl_.Uniform1i(uniforms_.shadowLight, shadowSlot);
}

// Clears and draws into whichever framebuffer Draw has bound. Without a camera it stops after the
// clear, leaving the plain background colour.
void Renderer::DrawScene(const RenderView& view, int width, int height) {
  gl_.Viewport(0, 0, width, height);
  gl_.ClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, 1);
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera) return;
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // Meshes wind counter-clockwise by the right-hand rule, but the world is left-handed
  // (+Z forward), so on screen their front faces turn clockwise.
  gl_.FrontFace(GL_CW);
  gl_.UseProgram(scene_.id());
  const Mat4 viewProjection = view.projection * view.view;
  gl_.UniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  gl_.Uniform3fv(uniforms_.cameraPosition, 1, &view.cameraPosition.x);
  gl_.Uniform3fv(uniforms_.ambient, 1, &view.ambient.x);
  gl_.Uniform3fv(uniforms_.fogColor, 1, &view.fogColor.x);
  gl_.Uniform1f(uniforms_.fogDensity, view.fogDensity);
  gl_.Uniform1f(uniforms_.gamma, view.gamma);
  // Clip space [-1, 1] to the shadow map's [0, 1].
  const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  // The scale applies before the shift, so -1 becomes -0.5 + 0.5 = 0 and 1 becomes 1.
  const Mat4 shadowMatrix = toTexture * view.shadowViewProjection;
  gl_.UniformMatrix4fv(uniforms_.shadowMatrix, 1, GL_FALSE, &shadowMatrix[0][0]);
  // Three quarters of a shadow texel in texture coordinates: about 0.0015 for a map 512 texels
  // wide.
  gl_.Uniform1f(uniforms_.shadowTexel, 0.75f / static_cast<float>(quality_.shadowSize));
  // These numbers are texture units and must match the units the two textures are bound to below.
  gl_.Uniform1i(uniforms_.surfaces, 0);
  gl_.Uniform1i(uniforms_.shadowMap, 1);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_);
  gl_.ActiveTexture(GL_TEXTURE1);
  gl_.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Unit 0 is made active again so that later texture binds do not replace the shadow map on unit
  // 1.
  gl_.ActiveTexture(GL_TEXTURE0);
  const DrawBatch* lit = nullptr;
  for (const DrawBatch& batch : view.batches) {
    // Uniforms last between draws, so neighbouring batches with the same lights, such as the last
    // boxes and the first spheres, need only one upload. `lit` starts null, so the first batch
    // sends its own.
    if (!lit || lit->lights != batch.lights || lit->lightCount != batch.lightCount) SetLights(view, batch);
    lit = &batch;
    const GpuMesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
    BindInstances(mesh, batch.first);
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, batch.count);
  }
  gl_.BindVertexArray(0);
  // Culling and depth testing are switched off for whatever is drawn over the scene.
  gl_.Disable(GL_CULL_FACE);
  gl_.Disable(GL_DEPTH_TEST);
}

// Runs the passes of a frame in order: instances, shadow map, scene, resolve, then scaling up to
// the target.
void Renderer::Draw(const RenderView& view, int width, int height, GLuint target) {
  // A window with no area has nothing to draw, and sizes of 0 never reach the offscreen targets.
  if (width <= 0 || height <= 0) return;
  UploadInstances(view);
  if (view.shadowLight >= 0 && !view.shadowBatches.empty()) DrawShadowMap(view);
  // Fewer pixels to shade, each blown up to a sharp block: the interface, drawn after,
  // stays at full resolution.
  const int sceneWidth = std::max(1, static_cast<int>(static_cast<float>(width) * quality_.renderScale + 0.5f));
  // Adding 0.5 rounds to the nearest pixel: a height of 719 at half scale gives 360. The floor of
  // 1 keeps a tiny window from scaling to nothing.
  const int sceneHeight = std::max(1, static_cast<int>(static_cast<float>(height) * quality_.renderScale + 0.5f));
  // If the smaller target is not needed or cannot be made, the scene is drawn at full size
  // instead.
  const bool scaled = scaled_ && (sceneWidth != width || sceneHeight != height) &&
                      scaled_->Resize(sceneWidth, sceneHeight, 0);
  const int w = scaled ? sceneWidth : width, h = scaled ? sceneHeight : height;
  const GLuint sceneTarget = scaled ? scaled_->framebuffer() : target;
  // Sized to the scene as drawn, after any scaling, and skipped when it cannot be made.
  const bool multisample = multisampled_ && multisampled_->Resize(w, h, samples_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, multisample ? multisampled_->framebuffer() : sceneTarget);
  DrawScene(view, w, h);
  if (multisample) {
    // GL does not let a multisampled blit change size, so samples are resolved at the scene's size
    // first and any scaling up is a second blit.
    multisampled_->BlitTo(sceneTarget, w, h);
    // Some ES drivers refuse to resolve into a window whose format differs; then the
    // scene is drawn straight into the target from the next frame on.
    if (!blitChecked_ && gl_.GetError() != GL_NO_ERROR) multisampled_.reset();
    // Set after the first resolve, so that the error query is made once and not in every frame.
    blitChecked_ = true;
  }
  if (scaled) scaled_->BlitTo(target, width, height);
  // The target is left bound for the drawing that follows, whichever route the scene took.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine
