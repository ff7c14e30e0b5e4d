#pragma once
// The hint panel of the level manager, which a shown advert takes off the screen. The
// level manager's folder builds on this one, so it is found through the registry: the
// first active GameManager of the active scene, and the object its AdsPanel names.
namespace engine {
class World;
}

namespace game {

void HideLevelHintPanel(engine::World& world);

}  // namespace game
