#pragma once
// The vertex inputs of every scene program, declared once: the mesh's own attributes and
// the per-instance ones. The shaders' `in` declarations are written from this table and
// the renderer points its buffers with it, so the GLSL, the C++ struct and the binding
// cannot drift apart.
#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/MeshShape.h"

namespace engine {

// What one drawn mesh carries to the vertex shader.
struct MeshInstance {
  Mat4 model;
  Vec4 color;     // linear
  Vec4 emission;  // linear, times the strength
  Vec4 surface;   // texture layer, tiling, 1 for world-space tiling, gloss
};

struct VertexAttribute {
  const char* name;  // in GLSL
  int components;    // floats: vec2, vec3 or vec4
  size_t offset;     // bytes into MeshVertex, or into MeshInstance
  bool perInstance;
};

// A vertex attribute's location is its index here.
inline constexpr std::array<VertexAttribute, 10> kVertexAttributes = {{
    {"aPosition", 3, offsetof(MeshVertex, position), false},
    {"aNormal", 3, offsetof(MeshVertex, normal), false},
    {"aUv", 2, offsetof(MeshVertex, uv), false},
    // The model matrix by columns.
    {"aModel0", 4, offsetof(MeshInstance, model) + 0 * sizeof(Vec4), true},
    {"aModel1", 4, offsetof(MeshInstance, model) + 1 * sizeof(Vec4), true},
    {"aModel2", 4, offsetof(MeshInstance, model) + 2 * sizeof(Vec4), true},
    {"aModel3", 4, offsetof(MeshInstance, model) + 3 * sizeof(Vec4), true},
    {"aColor", 4, offsetof(MeshInstance, color), true},
    {"aEmission", 4, offsetof(MeshInstance, emission), true},
    {"aSurface", 4, offsetof(MeshInstance, surface), true},
}};

// Every float of both structs is fed to the shader, once.
constexpr size_t AttributeBytes(bool perInstance) {
  size_t bytes = 0;
  for (const VertexAttribute& a : kVertexAttributes)
    if (a.perInstance == perInstance) bytes += static_cast<size_t>(a.components) * sizeof(float);
  return bytes;
}
static_assert(AttributeBytes(false) == sizeof(MeshVertex));
static_assert(AttributeBytes(true) == sizeof(MeshInstance));

// One "layout(location = N) in vecK name;" line per attribute, for a vertex stage.
std::string VertexInputDeclarations();

}  // namespace engine
