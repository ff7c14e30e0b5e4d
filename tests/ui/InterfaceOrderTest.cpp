// What the interface draws and whose OnGui it calls as the hierarchy changes and as the
// frame's own GUI code switches things on and off: hierarchy order for the drawing, scene
// order for OnGui.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Shared by all drawers and not tied to a test's lifetime. GuiFrame empties it before stepping; a
// bare Step just adds to it.
std::vector<std::string> guiCalls;

class Drawer : public Component {
 public:
  std::string label;
  std::function<void()> onGui;
  void OnGui() override {
    guiCalls.push_back(label);
    // The action is moved into a local and the member emptied before it runs, so it happens once,
    // and a new action set meanwhile is kept for the next call.
    if (auto act = std::exchange(onGui, nullptr)) act();
  }
};

// Three sibling objects whose creation order, p, q, r, is both the starting hierarchy order and
// the scene order. q carries two components, which shows the order within one object.
struct InterfaceOrder : UiFixture {
  GameObject& p = Place("p", {0, 0, 10, 10});
  GameObject& q = Place("q", {0, 0, 10, 10});
  GameObject& r = Place("r", {0, 0, 10, 10});
  Image& pImage = p.AddComponent<Image>();
  Image& qImage = q.AddComponent<Image>();
  Text& qText = q.AddComponent<Text>();
  Image& rImage = r.AddComponent<Image>();
  // Kept apart from the components, which some tests destroy.
  const uint64_t pId = pImage.InstanceId(), qId = qImage.InstanceId(), qTextId = qText.InstanceId(),
                 rId = rImage.InstanceId();

  // The interface components drawn last frame, by instance id, in drawing order.
  std::vector<uint64_t> Drawn() {
    std::vector<uint64_t> out;
    // Immediate GUI buttons are skipped so that only the components' own elements are compared.
    for (const UiDrawItem& item : ui.drawList())
      if (item.kind != UiDrawKind::GuiButton) out.push_back(item.source);
    return out;
  }
  Drawer& AddDrawer(GameObject& obj, const std::string& label) {
    auto& d = obj.AddComponent<Drawer>();
    d.label = label;
    return d;
  }
  std::vector<std::string> GuiFrame() {
    guiCalls.clear();
    Step();
    return guiCalls;
  }
};

TEST_F(InterfaceOrder, DrawingFollowsTheHierarchyAsItChanges) {
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{pId, qId, qTextId, rId}));
  // Only the hierarchy order changes here; the objects keep their age, so the new result cannot
  // come from creation order.
  r.transform().SetAsFirstSibling();
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{rId, pId, qId, qTextId}));
  // A parent's own elements come before its children's, whatever their age.
  p.transform().SetParent(&q.transform());
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{rId, qId, qTextId, pId}));
  q.SetActive(false);
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{rId})) << "a parent switched off takes its children out";
  q.SetActive(true);
  // Disabling one component hides that element alone: q's text and its child p are still drawn,
  // unlike when q itself was switched off.
  qImage.SetEnabled(false);
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{rId, qTextId, pId}));
}

TEST_F(InterfaceOrder, WhatOnGuiSwitchesShowsInTheSameFrame) {
  Drawer& drawer = AddDrawer(p, "p");
  Step();
  // The action runs inside the next step, and that same step's draw list already lacks r, so the
  // list must reflect the state after OnGui.
  drawer.onGui = [&] { rImage.SetEnabled(false); };
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{pId, qId, qTextId}));
  drawer.onGui = [&] {
    rImage.SetEnabled(true);
    world->Destroy(qText);
  };
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{pId, qId, qTextId, rId}))
      << "a destroyed element is drawn until its frame ends";
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{pId, qId, rId}));
  // p was made a sibling of q in this fixture, not its child, so it stays when q goes.
  drawer.onGui = [&] { world->Destroy(q); };
  Step();
  EXPECT_EQ(Drawn(), (std::vector<uint64_t>{pId, rId})) << "not so a destroyed object's";
}

TEST_F(InterfaceOrder, OnGuiSwitchedDuringThePassesCountsAtOnceAheadAndNextFrameBehind) {
  Drawer& first = AddDrawer(p, "p");
  Drawer& second = AddDrawer(q, "q");
  Drawer& third = AddDrawer(r, "r");
  GuiFrame();
  using Strings = std::vector<std::string>;
  // The action runs from the middle drawer: p has already been called this frame and stays in the
  // list, while r has not been reached and drops out at once.
  second.onGui = [&] {
    first.SetEnabled(false);
    third.SetEnabled(false);
  };
  EXPECT_EQ(GuiFrame(), (Strings{"p", "q"}));
  EXPECT_EQ(GuiFrame(), (Strings{"q"}));
  // The reverse case: r is still ahead and is called this frame, but p's turn has passed, so it
  // returns in the next one.
  second.onGui = [&] {
    first.SetEnabled(true);
    third.SetEnabled(true);
  };
  EXPECT_EQ(GuiFrame(), (Strings{"q", "r"}));
  EXPECT_EQ(GuiFrame(), (Strings{"p", "q", "r"}));
  // Moving r to the front would give r, p, q if OnGui followed the hierarchy; the order stays p,
  // q, r.
  second.onGui = [&] {
    world->Destroy(third);
    r.transform().SetAsFirstSibling();
  };
  EXPECT_EQ(GuiFrame(), (Strings{"p", "q", "r"})) << "a component destroyed this frame still draws; scene order holds";
  EXPECT_EQ(GuiFrame(), (Strings{"p", "q"}));
  second.onGui = [&] {
    Drawer& made = AddDrawer(world->activeScene().CreateObject("s"), "s");
    // This inner action runs after the outer one has returned, when s gets its turn in the same
    // frame. It reaches q through the fixture, so it must not use the outer action's locals. q has
    // already been called by then and goes missing only from the next frame.
    made.onGui = [&] { q.SetActive(false); };
  };
  EXPECT_EQ(GuiFrame(), (Strings{"p", "q", "s"})) << "made during the passes, it draws in them";
  EXPECT_EQ(GuiFrame(), (Strings{"p", "s"}));
}

TEST_F(InterfaceOrder, OnGuiIsCalledOnlyOnComponentsThatDefineIt) {
  Drawer& drawer = AddDrawer(q, "q");
  std::vector<const Component*> drawers;
  // The fixture's images and text are in the world too, so finding the drawer alone shows that
  // they were never listed.
  world->guiDrawers().ForEach([&](Component& c) { drawers.push_back(&c); });
  EXPECT_EQ(drawers, (std::vector<const Component*>{&drawer}));
  for (const char* type : {"Image", "Text", "Button", "Canvas", "UiRect", "OffscreenIndicator"})
    EXPECT_EQ(TypeRegistry::Get().Find(type)->create()->frameSteps(), 0) << type;
}

}  // namespace
}  // namespace engine::testing
