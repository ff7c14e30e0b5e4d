#include "game/options/PortraitPlace.h"

#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/options/ScreenShape.h"

namespace game {

void PortraitPlace::Awake() {
  if (!rect) return;
  landscapePosition_ = rect->anchoredPosition;
  landscapeSize_ = rect->sizeDelta;
}

// As the panel opens, so that its first frame is drawn and pointed at in place.
void PortraitPlace::OnEnable() { Place(); }

// Every frame, so that turning the phone rearranges the panel at once.
void PortraitPlace::Update() { Place(); }

void PortraitPlace::Place() {
  if (!rect) return;
  const bool upright = IsPortrait(world().Get<engine::UiSystem>().screenSize());
  const bool resized = size.x != 0 && size.y != 0;
  rect->anchoredPosition = upright ? position : landscapePosition_;
  rect->sizeDelta = upright && resized ? size : landscapeSize_;
}

CRYPT_REGISTER_TYPE(PortraitPlace) {
  t.Sibling("rect", &PortraitPlace::rect).Required();
  t.Field("position", &PortraitPlace::position);
  t.Field("size", &PortraitPlace::size);
}

}  // namespace game
