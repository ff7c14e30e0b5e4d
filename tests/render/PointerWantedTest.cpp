// Whether the window frees the mouse for the interface: in play the buttons on the view
// itself (pause, hint) leave it looking around and a shown panel frees it; without a
// player, in a menu, any button frees it.
#include <gtest/gtest.h>

#include "engine/render/FramePresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/TestWorld.h"

namespace engine::testing {
namespace {

GameObject& Place(TestWorld& world, const std::string& name, Transform& parent) {
  GameObject& obj = world->activeScene().CreateObject(name, &parent);
  obj.AddComponent<UiRect>().sizeDelta = Vec2(100, 60);
  return obj;
}

TEST(PointerWanted, OnlyPanelsTakeTheMouseFromPlay) {
  struct Case {
    bool player;
    bool panelShown;
    bool wanted;
  };
  for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
    SCOPED_TRACE(::testing::Message() << "player " << c.player << ", panel shown " << c.panelShown);
    TestWorld world;
    world->Get<UiSystem>();
    GameObject& canvas = world->activeScene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    if (c.player) world->activeScene().CreateObject("player").SetTag("Player");
    Place(world, "pause", canvas.transform()).AddComponent<Button>();
    GameObject& panel = Place(world, "pausePanel", canvas.transform());
    panel.AddComponent<Panel>();
    Place(world, "resume", panel.transform()).AddComponent<Button>();
    panel.SetActive(c.panelShown);
    world.Steps(1);
    EXPECT_EQ(InterfaceWantsPointer(*world), c.wanted);
  }
}

}  // namespace
}  // namespace engine::testing
