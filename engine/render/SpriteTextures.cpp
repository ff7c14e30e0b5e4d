/*
 * Turns sprites into GL textures on demand and keeps them in two maps, one by shape and one by
 * file path, until the destructor deletes them. Texture chooses the route: a file goes through
 * File, anything else through Shape, and both build RGBA pixels that Upload turns into a mipmapped
 * texture. A later request for the same key is answered from its map without touching GL. The GL
 * context must be current when a texture is first requested and when the object is destroyed.
 */
#include "engine/render/SpriteTextures.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr int kShapeSize = 128;

// Coverage of a shape at a point in [-1, 1]^2, with edges one texel soft.
float Coverage(SpriteShape shape, Vec2 p) {
  const float texel = 2.0f / kShapeSize;
  // `distance` is negative inside the shape. Coverage is 0.5 on the outline and reaches 1 half a
  // texel inside and 0 half a texel outside.
  auto edge = [&](float distance) { return std::clamp(0.5f - distance / texel, 0.0f, 1.0f); };
  const float r = glm::length(p);
  switch (shape) {
    case SpriteShape::Solid: return 1;
    case SpriteShape::Circle: return edge(r - 0.96f);
    // A band 0.14 to either side of radius 0.8, so from 0.66 to 0.94.
    case SpriteShape::Ring: return edge(std::abs(r - 0.8f) - 0.14f);
    case SpriteShape::Arrow: {
      // Pointing right: a triangle from the left edge's ends to the middle of the right edge.
      const float d1 = glm::dot(p - Vec2(0.9f, 0), glm::normalize(Vec2(0.9f, 1.8f)));
      const float d2 = glm::dot(p - Vec2(0.9f, 0), glm::normalize(Vec2(0.9f, -1.8f)));
      // The largest of the three distances is negative only where the point is inside all three
      // sides.
      return edge(std::max({d1, d2, -0.9f - p.x}));
    }
    case SpriteShape::Crosshair: {
      // Four ticks around an open centre, and a dot in it.
      const float bar = std::min(std::abs(p.x), std::abs(p.y)) - 0.06f;
      const float reach = std::max(std::abs(p.x), std::abs(p.y));
      const float ticks = std::max({bar, 0.3f - reach, reach - 0.95f});
      return std::max(edge(ticks), edge(r - 0.1f));
    }
    case SpriteShape::Calibration: {
      // A keyhole: a round head over a slot, the mask of the symbol only.
      const float head = glm::length(p - Vec2(0, 0.3f)) - 0.32f;
      const float slot = std::max(std::abs(p.x) - 0.14f, std::max(p.y - 0.1f, -p.y - 0.7f));
      // The smaller distance joins the two parts; the slot's top at 0.1 overlaps the head, whose
      // bottom is at -0.02.
      return edge(std::min(head, slot));
    }
  }
  return 1;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
  for (auto& [shape, texture] : shapes_) gl_.DeleteTextures(1, &texture);
  // Zero marks a file that could not be read.
  for (auto& [file, texture] : files_)
    if (texture) gl_.DeleteTextures(1, &texture);
}

GLuint SpriteTextures::Upload(int width, int height, const unsigned char* rgba) {
  GLuint texture = 0;
  gl_.GenTextures(1, &texture);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLuint SpriteTextures::Shape(SpriteShape shape) {
  if (auto it = shapes_.find(shape); it != shapes_.end()) return it->second;
  // White throughout, with the shape in alpha alone, so a tint shows unchanged and filtered edges
  // do not darken.
  std::vector<unsigned char> rgba(static_cast<size_t>(kShapeSize * kShapeSize * 4), 255);
  for (int y = 0; y < kShapeSize; ++y)
    for (int x = 0; x < kShapeSize; ++x) {
      // Samples texel centres; row 0 gets y = 0.996, so the shape's top is stored first.
      const Vec2 p((static_cast<float>(x) + 0.5f) / kShapeSize * 2 - 1, 1 - (static_cast<float>(y) + 0.5f) / kShapeSize * 2);
      rgba[static_cast<size_t>((y * kShapeSize + x) * 4 + 3)] =
          static_cast<unsigned char>(std::lround(Coverage(shape, p) * 255));
    }
  return shapes_[shape] = Upload(kShapeSize, kShapeSize, rgba.data());
}

GLuint SpriteTextures::File(const std::string& file) {
  // Failures are found here too, as 0, so a bad file is neither reopened nor logged again.
  if (auto it = files_.find(file); it != files_.end()) return it->second;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  GLuint texture = 0;
  if (pixels) {
    texture = Upload(width, height, pixels);
    stbi_image_free(pixels);
  } else {
    log::Error("sprite file \"", file, "\" cannot be read: ", stbi_failure_reason());
  }
  return files_[file] = texture;
}

GLuint SpriteTextures::Texture(const Sprite* sprite) {
  if (!sprite) return Shape(SpriteShape::Solid);
  if (!sprite->file.empty())
    if (const GLuint texture = File(sprite->file)) return texture;
  return Shape(sprite->file.empty() ? sprite->shape : SpriteShape::Solid);
}

}  // namespace engine
