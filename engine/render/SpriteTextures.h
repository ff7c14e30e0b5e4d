#pragma once
// GL textures for the interface's sprites: the procedural shapes (solid, circle, ring,
// arrow, crosshair), drawn once on the CPU with soft edges, and PNG files read on first
// use. A file that cannot be read is reported once and drawn as a solid sprite.
#include <map>
#include <string>

#include "engine/render/Gl.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteTextures {
 public:
  explicit SpriteTextures(const Gl& gl) : gl_(gl) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // A sprite's texture; nullptr draws as solid.
  GLuint Texture(const Sprite* sprite);

 private:
  GLuint Shape(SpriteShape shape);
  GLuint File(const std::string& file);
  GLuint Upload(int width, int height, const unsigned char* rgba);

  const Gl& gl_;
  std::map<SpriteShape, GLuint> shapes_;
  std::map<std::string, GLuint> files_;
};

}  // namespace engine
