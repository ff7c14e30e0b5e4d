// The lit scene: per-pixel lighting from up to eight lights per draw, procedural surfaces
// mapped by world position or by the mesh's UVs, a bumped normal from the surface height,
// a little ambient and rim so shapes read in the dark, exponential fog, a soft highlight
// roll-off and gamma-correct output, under the player's own gamma. CHEAP_SHADING (the lowest tier) samples each surface
// once and the shadow map with one filtered tap.
#include "engine/render/ShaderSource.h"

namespace engine {

namespace {

// Places a vertex in the world and on the screen, and hands the fragment stage what it lights
// with. The normal leaves here with a length that is not one: on an axis scaled by 2 the column's
// squared length is 4, so the normal's part along it becomes 2 * 1/4 = 0.5, the direction being
// right only after the fragment stage normalizes it. An axis scaled to zero would divide by zero.
// vSurface carries the texture layer, the tiling, a switch (above 0.5 maps by world position,
// otherwise by UV) and the gloss. The outputs must match the fragment stage's inputs in name and
// type, or the program does not link.
constexpr std::string_view kVertex = R"glsl(
// The mesh's and the instance's attributes come from the vertex layout table.
uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
flat out vec3 vColor;
flat out vec3 vEmission;
flat out vec4 vSurface;

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation-and-scale matrix is the matrix divided by the
  // squared scale of each axis.
  mat3 m = mat3(model);
  vec3 invScale2 = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vWorldPosition = world.xyz;
  vNormal = m * (aNormal * invScale2);
  vUv = aUv;
  vColor = aColor.rgb;
  vEmission = aEmission.rgb;
  vSurface = aSurface;
  gl_Position = uViewProjection * world;
}
)glsl";

constexpr std::string_view kFragment = R"glsl(
const int kMaxLights = 8;

uniform sampler2DArray uSurfaces;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
// The player's brightness: the encoded output is raised to 1 / gamma.
uniform float uGamma;
uniform int uLightCount;
// Per light: position and range; linear colour times intensity and the cosine of the
// inner cone; direction and the cosine of the outer cone (-2 for a point light).
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
// The light of this draw whose shadow map is bound, or -1.
uniform int uShadowLight;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
flat in vec3 vColor;
flat in vec3 vEmission;
flat in vec4 vSurface;

layout(location = 0) out vec4 fragColor;

// Blends three planar projections by the normal, so that boxes of any size keep the same
// texel density on every face.
vec4 SampleWorld(vec3 p, vec3 n, float layer, float tiling) {
  vec3 n2 = n * n;
  vec3 w = n2 * n2;
  w /= (w.x + w.y + w.z);
  vec4 x = texture(uSurfaces, vec3(p.zy * tiling, layer));
  vec4 y = texture(uSurfaces, vec3(p.xz * tiling, layer));
  vec4 z = texture(uSurfaces, vec3(p.xy * tiling, layer));
  return x * w.x + y * w.y + z * w.z;
}

#ifdef CHEAP_SHADING
// One sample: of the world plane the surface faces most, or of the UVs.
vec4 SampleSurface(vec3 p, vec3 n) {
  vec3 a = abs(n);
  vec2 plane = a.x > a.y && a.x > a.z ? p.zy : (a.y > a.z ? p.xz : p.xy);
  vec2 coords = vSurface.z > 0.5 ? plane : vUv;
  return texture(uSurfaces, vec3(coords * vSurface.y, vSurface.x));
}
#else
vec4 SampleSurface(vec3 p, vec3 n) {
  return vSurface.z > 0.5 ? SampleWorld(p, n, vSurface.x, vSurface.y)
                          : texture(uSurfaces, vec3(vUv * vSurface.y, vSurface.x));
}
#endif

// Bump from a height field with no tangent frame, from the screen-space derivatives of the
// position and of the height.
vec3 Bump(vec3 n, vec3 p, float height, float strength) {
  vec3 dpdx = dFdx(p);
  vec3 dpdy = dFdy(p);
  float dhdx = dFdx(height);
  float dhdy = dFdy(height);
  vec3 r1 = cross(dpdy, n);
  vec3 r2 = cross(n, dpdx);
  float det = dot(dpdx, r1);
  vec3 gradient = sign(det) * (dhdx * r1 + dhdy * r2);
  vec3 bumped = abs(det) * n - strength * gradient;
  return dot(bumped, bumped) > 0.0 ? normalize(bumped) : n;
}

float Shadow(vec3 p, vec3 n) {
  // Offsetting along the normal keeps lit faces from shadowing themselves.
  vec4 c = uShadowMatrix * vec4(p + n * 0.02, 1.0);
  vec3 s = c.xyz / c.w;
  if (c.w <= 0.0 || s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0) return 1.0;
#ifdef CHEAP_SHADING
  return texture(uShadowMap, s);
#else
  float t = uShadowTexel;
  float sum = texture(uShadowMap, vec3(s.xy + vec2(-t, -t), s.z));
  sum += texture(uShadowMap, vec3(s.xy + vec2(t, -t), s.z));
  sum += texture(uShadowMap, vec3(s.xy + vec2(-t, t), s.z));
  sum += texture(uShadowMap, vec3(s.xy + vec2(t, t), s.z));
  return sum * 0.25;
#endif
}

// Linear up to a knee, then an exponential shoulder towards white: dark tones keep their
// value, the flashlight's hot spot on a near wall does not clip hard.
vec3 Shoulder(vec3 c) {
  const float knee = 0.6;
  vec3 over = max(c - knee, 0.0);
  return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

void main() {
  vec3 n = normalize(vNormal);
  vec4 surface = SampleSurface(vWorldPosition, n);
  vec3 albedo = vColor * surface.rgb;
  n = Bump(n, vWorldPosition, surface.a, 0.03 / max(vSurface.y, 0.05));

  vec3 toCamera = uCameraPosition - vWorldPosition;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  float gloss = vSurface.w;
  float shininess = 4.0 + gloss * 96.0;

  vec3 diffuse = vec3(0.0);
  vec3 specular = vec3(0.0);
  for (int i = 0; i < kMaxLights; ++i) {
    if (i >= uLightCount) break;
    vec3 toLight = uLightPosition[i].xyz - vWorldPosition;
    float d2 = max(dot(toLight, toLight), 1e-6);
    float d = sqrt(d2);
    vec3 l = toLight / d;
    // Inverse-square, brought smoothly to zero at the range.
    float r2 = d2 / (uLightPosition[i].w * uLightPosition[i].w);
    float reach = clamp(1.0 - r2 * r2, 0.0, 1.0);
    float falloff = reach * reach / max(d2, 0.09);
    float cone = smoothstep(uLightDirection[i].w, uLightColor[i].w, dot(-l, uLightDirection[i].xyz));
    float ndl = max(dot(n, l), 0.0);
    vec3 radiance = uLightColor[i].rgb * (falloff * cone * ndl);
    if (i == uShadowLight) radiance *= Shadow(vWorldPosition, normalize(vNormal));
    diffuse += radiance;
    vec3 h = normalize(l + v);
    specular += radiance * pow(max(dot(n, h), 0.0), shininess) * gloss;
  }

  float hemisphere = 0.7 + 0.3 * n.y;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge;
  vec3 color = albedo * (uAmbient * hemisphere + diffuse) + specular + uAmbient * rim * 0.2 + vEmission;

  float fogDepth = uFogDensity * distance;
  float fog = exp(-fogDepth * fogDepth);
  color = mix(uFogColor, color, fog);

  color = pow(Shoulder(color), vec3(1.0 / (2.2 * uGamma)));
  // Half a step of noise hides the banding of dark gradients in eight bits.
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  fragColor = vec4(color + (noise - 0.5) / 255.0, 1.0);
}
)glsl";

}  // namespace

// Hands out the text of both stages uncompiled. ShaderProgram::Build passes each through
// ComposeShader together with the dialect and the defines, and one set of defines goes to both
// stages. CHEAP_SHADING is tested by the preprocessor, so changing it on a running program takes
// another Build, not a uniform. A light limit above eight has to be raised in kMaxLights too, as
// it sizes the three light arrays and bounds the loop.
const ShaderSource& SceneShader() {
  // Made on the first call and kept until the program exits, so callers may hold the reference;
  // the language makes that first call run once even when threads race. The name ends up in
  // Build's messages, as in "the scene shader's vertex stage does not compile".
  static const ShaderSource source{"scene", kVertex, kFragment};
  return source;
}

}  // namespace engine
