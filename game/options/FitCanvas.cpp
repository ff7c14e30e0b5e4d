#include "game/options/FitCanvas.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/options/ScreenShape.h"

namespace game {

// Before the interface is laid out and pointed at in this frame's later phases.
void FitCanvas::Update() {
  const engine::Vec2 screen = world().Get<engine::UiSystem>().screenSize();
  if (!canvas || screen.x <= 0 || screen.y <= 0) return;
  const engine::Vec2 reference = IsPortrait(screen) ? portrait : landscape;
  canvas->referenceResolution = reference;
  // Following the height on a screen wider than the reference, the width otherwise, is
  // the smaller ratio either way.
  canvas->matchWidthOrHeight = screen.x * reference.y > reference.x * screen.y ? 1.0f : 0.0f;
}

CRYPT_REGISTER_TYPE(FitCanvas) {
  t.Sibling("canvas", &FitCanvas::canvas).Required();
  t.Field("landscape", &FitCanvas::landscape);
  t.Field("portrait", &FitCanvas::portrait);
  t.Rule([](const FitCanvas& f, engine::LintReport& r) {
    if (f.landscape.x <= 0 || f.landscape.y <= 0) r.Add("landscape", "a reference size must be above 0 both ways");
    if (f.portrait.x <= 0 || f.portrait.y <= 0) r.Add("portrait", "a reference size must be above 0 both ways");
  });
}

}  // namespace game
