/*
 * Works out a frame's drawing from a world without touching GL. BuildRenderView sets the colours
 * and camera matrices, gathers the lights in view, picks one spot light for shadows, then culls
 * each mesh against the camera and the shadow light and sorts the survivors into instanced
 * batches. The order matters: batches and the shadow light refer to lights by index, so the light
 * list must be final before either is made. Visible and shadow-casting instances share one array,
 * each batch holding a range of it.
 */
#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/DisplayOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {

// More lights than this in view at once are dropped, farthest first.
constexpr size_t kMaxViewLights = 64;

// The radii come from building every shape once, on the first call, and are kept for the life of
// the program.
float MeshRadius(MeshShape shape) {
  static const auto radii = [] {
    std::array<float, kMeshShapeCount> r{};
    for (int i = 0; i < kMeshShapeCount; ++i) r[i] = BuildMesh(static_cast<MeshShape>(i)).boundingRadius;
    return r;
  }();
  return radii[static_cast<size_t>(shape)];
}

// Whether a sphere may be lit by the light.
bool Reaches(const ViewLight& light, const Vec3& centre, float radius) {
  // First the light's range as a sphere: with range 5 and radius 1, a centre more than 6 away is
  // out of reach.
  const Vec3 toCentre = centre - light.position;
  const float d2 = glm::dot(toCentre, toCentre);
  if (d2 > (light.range + radius) * (light.range + radius)) return false;
  if (!light.spot) return true;
  // The sphere against the cone: how far its centre lies outside the cone's surface.
  const float along = glm::dot(toCentre, light.direction);
  if (along < -radius) return false;
  const float half = light.halfAngle * kDeg2Rad;
  const float across = std::sqrt(std::max(d2 - along * along, 0.0f));
  // With a half angle of 45 degrees, a centre 4 along the axis and 5 off it lies (5 - 4) * 0.707 =
  // 0.707 outside the cone, so a sphere of radius 1 is still touched.
  return (across - along * std::tan(half)) * std::cos(half) < radius;
}

float Luminance(const Vec3& c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }

// The shader's highlight roll-off, so that the sky matches fog at infinity exactly.
float Shoulder(float c) {
  // Up to the knee a value is unchanged; above it the curve bends towards 1 without passing it, so
  // 1.0 becomes 0.6 + 0.4 * (1 - e^-1), about 0.85.
  constexpr float knee = 0.6f;
  return c <= knee ? c : knee + (1 - knee) * (1 - std::exp(-(c - knee) / (1 - knee)));
}

// An instance waiting to be sorted into a batch, with the shape and lights that decide which one.
struct Pending {
  MeshShape mesh;
  std::array<int, kMaxLightsPerDraw> lights;
  int lightCount;
  MeshInstance instance;
};

// The light count needs no test of its own: LightsFor fills unused slots with -1, so equal arrays
// mean equal counts, and casters all carry the same empty set.
bool SameBatch(const Pending& a, const Pending& b) { return a.mesh == b.mesh && a.lights == b.lights; }

void GatherLights(RenderWorld& render, double time, const Vec3& eye, const Frustum& frustum, RenderView& out) {
  for (const Ref<Light>& ref : render.lights()) {
    const Light* light = ref.get();
    if (!light) continue;
    const float intensity = light->IntensityAt(time);
    if (intensity <= 0 || light->range <= 0) continue;
    const Transform& t = light->transform();
    ViewLight v{};
    v.position = t.position();
    v.range = light->range;
    if (!frustum.Intersects(v.position, v.range)) continue;
    v.color = ToLinear(light->color) * intensity;
    v.spot = light->lightType == LightType::Spot;
    v.castShadows = v.spot && light->castShadows;
    if (v.spot) {
      // A spot angle of 60 gives a half angle of 30: the outer cosine is that of 30 degrees, the
      // inner one that of 15.
      v.halfAngle = std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f;
      v.direction = t.forward();
      v.cosOuter = std::cos(v.halfAngle * kDeg2Rad);
      v.cosInner = std::cos(v.halfAngle * 0.5f * kDeg2Rad);
    } else {
      v.direction = Vec3(0);
      v.cosOuter = -2;
      v.cosInner = -1;
    }
    out.lights.push_back(v);
  }
  if (out.lights.size() > kMaxViewLights) {
    // Measured to the edge of the light's range: a light 20 m off with range 15 scores 5 and
    // outranks one 10 m off with range 2, which scores 8.
    auto nearness = [&](const ViewLight& l) { return glm::distance(l.position, eye) - l.range; };
    std::stable_sort(out.lights.begin(), out.lights.end(),
                     [&](const ViewLight& a, const ViewLight& b) { return nearness(a) < nearness(b); });
    out.lights.resize(kMaxViewLights);
  }
}

// Takes the shadow-casting spot light nearest the eye, the earlier one on a tie. It stores an
// index, so it must run after GatherLights has sorted and cut the list.
void ChooseShadowLight(const Vec3& eye, RenderView& out) {
  float best = 0;
  for (size_t i = 0; i < out.lights.size(); ++i) {
    const ViewLight& l = out.lights[i];
    if (!l.castShadows) continue;
    const float d = glm::distance(l.position, eye);
    if (out.shadowLight < 0 || d < best) {
      out.shadowLight = static_cast<int>(i);
      best = d;
    }
  }
  if (out.shadowLight < 0) return;
  const ViewLight& l = out.lights[static_cast<size_t>(out.shadowLight)];
  // A light pointing almost straight up or down is nearly parallel to the usual up axis, which
  // would leave its roll undefined, so another axis stands in.
  const Vec3 up = std::abs(l.direction.y) > 0.99f ? axis::Forward : axis::Up;
  out.shadowViewProjection = Perspective(l.halfAngle * 2 + 2, 1, 0.05f, l.range) *
                             ViewFromPose(l.position, LookRotation(l.direction, up));
}

// The (at most `most`) lights that matter most to a sphere, in index order.
int LightsFor(const RenderView& view, const Vec3& centre, float radius, int most,
              std::array<int, kMaxLightsPerDraw>& chosen) {
  struct Candidate {
    float weight;
    int index;
  };
  // Large enough for every light in the view only because GatherLights cuts the list to
  // kMaxViewLights.
  std::array<Candidate, kMaxViewLights> candidates{};
  int count = 0;
  for (size_t i = 0; i < view.lights.size(); ++i) {
    const ViewLight& l = view.lights[i];
    if (!Reaches(l, centre, radius)) continue;
    // The floor of 0.5 keeps the weight finite when the light is at or inside the sphere.
    const float gap = std::max(glm::distance(l.position, centre) - radius, 0.5f);
    candidates[static_cast<size_t>(count++)] = {Luminance(l.color) / (gap * gap), static_cast<int>(i)};
  }
  if (count > most) {
    std::partial_sort(candidates.begin(), candidates.begin() + most, candidates.begin() + count,
                      [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    count = most;
  }
  chosen.fill(-1);
  for (int i = 0; i < count; ++i) chosen[static_cast<size_t>(i)] = candidates[static_cast<size_t>(i)].index;
  // Back in index order, so that objects lit by the same lights get identical arrays and can share
  // a batch whatever the lights' weights were.
  std::sort(chosen.begin(), chosen.begin() + count);
  return count;
}

MeshInstance InstanceOf(const MeshRenderer& r, const Mat4& model) {
  MeshInstance m;
  m.model = model;
  m.color = Vec4(ToLinear(r.color), 1);
  m.emission = Vec4(ToLinear(r.emissive) * std::max(r.emissiveStrength, 0.0f), 0);
  m.surface = Vec4(static_cast<float>(r.texture), std::max(r.tiling, 0.01f), r.worldTiling ? 1.0f : 0.0f,
                   SurfaceGloss(r.texture));
  return m;
}

// The longest axis of the matrix, so that a mesh scaled by (1, 3, 1) has its bounding radius
// tripled.
float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

void BuildRenderView(World& world, float aspect, RenderView& out, int lightsPerDraw) {
  lightsPerDraw = std::clamp(lightsPerDraw, 0, kMaxLightsPerDraw);
  out.lights.clear();
  out.instances.clear();
  out.batches.clear();
  out.shadowBatches.clear();
  out.shadowLight = -1;

  RenderWorld& render = world.Get<RenderWorld>();
  const RenderSettings settings = render.settings();
  out.ambient = ToLinear(settings.ambient);
  out.fogColor = ToLinear(settings.fogColor);
  out.fogDensity = settings.fogDensity;
  out.clearColor = ToSrgb(Vec3(Shoulder(out.fogColor.x), Shoulder(out.fogColor.y), Shoulder(out.fogColor.z)));
  const DisplayOptions* display = world.Find<DisplayOptions>();
  out.gamma = display ? display->gamma() : 1.0f;
  // Applied here because a cleared background never passes through the shader.
  out.clearColor = glm::pow(out.clearColor, Vec3(1.0f / out.gamma));

  const Camera* camera = Camera::Active(world);
  out.hasCamera = camera != nullptr;
  // Without a camera the lists stay empty, but the clear colour is already set for the renderer to
  // use.
  if (!camera) return;
  out.view = camera->ViewMatrix();
  out.projection = camera->ProjectionMatrix(aspect);
  out.cameraPosition = camera->transform().position();
  const Frustum frustum(out.projection * out.view);

  GatherLights(render, world.time().time(), out.cameraPosition, frustum, out);
  ChooseShadowLight(out.cameraPosition, out);

  std::vector<Pending> visible;
  std::vector<Pending> casters;
  const bool shadows = out.shadowLight >= 0;
  // With no shadow light the matrix may be left from an earlier frame; `shadows` keeps this
  // frustum from being consulted then.
  const Frustum shadowFrustum(out.shadowViewProjection);
  for (const Ref<MeshRenderer>& ref : render.renderers()) {
    const MeshRenderer* r = ref.get();
    if (!r) continue;
    const Mat4 model = r->transform().localToWorldMatrix();
    const Vec3 centre(model[3]);
    const float radius = MeshRadius(r->mesh) * MaxScale(model);
    if (frustum.Intersects(centre, radius)) {
      Pending p{r->mesh, {}, 0, InstanceOf(*r, model)};
      p.lightCount = LightsFor(out, centre, radius, lightsPerDraw, p.lights);
      visible.push_back(p);
    }
    // Tested apart from the camera's frustum, since an object out of view can still cast a shadow
    // into it.
    if (shadows && r->castShadows && shadowFrustum.Intersects(centre, radius))
      casters.push_back({r->mesh, {}, 0, InstanceOf(*r, model)});
  }

  auto order = [](const Pending& a, const Pending& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.lights < b.lights;
  };
  // Sorting puts equal keys side by side, so a new batch starts wherever the key changes: three
  // boxes under one light set and two under another give ranges 0 to 2 and 3 to 4.
  auto emit = [&](std::vector<Pending>& pending, std::vector<DrawBatch>& batches) {
    std::stable_sort(pending.begin(), pending.end(), order);
    for (size_t i = 0; i < pending.size(); ++i) {
      if (i == 0 || !SameBatch(pending[i], pending[i - 1]))
        batches.push_back({pending[i].mesh, static_cast<int>(out.instances.size()), 0, pending[i].lights,
                           pending[i].lightCount});
      out.instances.push_back(pending[i].instance);
      ++batches.back().count;
    }
  };
  emit(visible, out.batches);
  emit(casters, out.shadowBatches);
}

}  // namespace engine
