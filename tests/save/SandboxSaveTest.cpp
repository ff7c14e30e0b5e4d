// The whole sandbox saved, played on, and continued: everything registered comes back as
// it was saved, bit for bit, and what was gone stays gone.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "game/level/SaveGameManager.h"
#include "game/world/Door.h"
#include "game/world/PuzzleBlock.h"
#include "tests/support/LevelTest.h"

namespace game::testing {
namespace {

class SandboxSave : public engine::testing::LevelTest {
 protected:
  void StartSandbox() {
    Load("Sandbox", CRYPT_SOURCE_DIR "/levels/sandbox.json");
    Steps(1);
  }
  SaveGameManager& manager() { return Get<SaveGameManager>("saver"); }
  std::string FileText() { return engine::ReadFile(manager().path).value_or("(no file)"); }
};

TEST_F(SandboxSave, ContinuingBringsBackWhatWasSaved) {
  StartSandbox();
  ASSERT_EQ(manager().objectsToSave.size(), 17u);  // padKey and relic wait inactive for their tasks
  // Some play: the urn thrown, an urn gone, the board slid, the hall door opened.
  Get<engine::Transform>("urn0").SetPosition({13.7f, 0.2f, -1.9f});
  Get<engine::Transform>("urn0").SetEulerAngles({0, 47.5f, 3});
  world->Destroy(Obj("urn1"));
  for (int i = 0; i < 8; ++i) Get<PuzzleBlock>("tile" + std::to_string(i)).PuzzleMoveBlock();
  Obj("hallDoor/door").GetComponent<Door>()->InteractDoor(1);
  Steps(1);
  ASSERT_TRUE(manager().Save());
  const std::string saved = FileText();

  // Play on, then continue the saved game.
  for (const auto& entry : manager().objectsToSave) entry->transform().SetPosition({0, -50, 0});
  world->Get<engine::Preferences>().SetInt(kLoadGameKey, 1);
  StartSandbox();
  EXPECT_TRUE(world->activeScene().FindByLevelId("urn1") == nullptr);
  EXPECT_EQ(Obj("hallDoor/door").GetComponent<Door>()->state, DoorState::openB);
  ASSERT_TRUE(manager().Save());
  // Every object stands where it was to the bit, the puzzle pieces under their rotated
  // board too: the text holds each float's shortest exact form.
  pugi::xml_document before, after;
  ASSERT_TRUE(before.load_string(saved.c_str()));
  ASSERT_TRUE(after.load_string(FileText().c_str()));
  pugi::xml_node a = after.child("gen").first_child();
  for (const pugi::xml_node b : before.child("gen").children()) {
    ASSERT_TRUE(a);
    pugi::xml_attribute y = a.first_attribute();
    for (const pugi::xml_attribute x : b.attributes()) {
      SCOPED_TRACE(std::string(b.attribute("id").value()) + " " + x.name());
      ASSERT_TRUE(y);
      EXPECT_STREQ(y.name(), x.name());
      EXPECT_STREQ(y.value(), x.value());
      y = y.next_attribute();
    }
    a = a.next_sibling();
  }
  EXPECT_FALSE(a);
}

}  // namespace
}  // namespace game::testing
