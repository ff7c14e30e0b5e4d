#pragma once
// The "sprite" asset kind: what an Image or a marker draws. A solid colour or a small
// procedural pattern the window draws itself, or a PNG file (read by the renderer only).
//
//   { "kind": "sprite", "name": "aim", "shape": "crosshair", "color": [1, 1, 1, 0.8] }
//   { "kind": "sprite", "name": "key", "file": "assets/ui/key.png" }
#include <string>

#include "engine/core/Color.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

// Calibration is the brightness picture: a keyhole a shade above black on black, drawn
// under the player's gamma so that it shows what the scene will.
enum class SpriteShape { Solid, Circle, Ring, Arrow, Crosshair, Calibration };

template <> struct EnumNames<SpriteShape> {
  static constexpr std::pair<const char*, int> values[] = {
      {"solid", 0}, {"circle", 1}, {"ring", 2}, {"arrow", 3}, {"crosshair", 4}, {"calibration", 5}};
};

struct Sprite : Asset {
  static constexpr const char* kAssetKind = "sprite";
  SpriteShape shape = SpriteShape::Solid;
  // Multiplied with the drawing component's colour.
  Color color;
  // A PNG under the game's folder; empty for a procedural sprite.
  std::string file;
};

}  // namespace engine
