// Captions in the sandbox: the stalker's steps are captioned once its patrol brings it
// within earshot of the player, and not while it walks on the far side of the crypt.
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "tests/support/LevelTest.h"

namespace game::testing {
namespace {

class SandboxCaptions : public engine::testing::LevelTest {
 protected:
  size_t Captions(const std::string& text) {
    const auto lines = world->trace().Of("caption");
    return std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l["text"] == text; });
  }
  size_t StalkerSteps() {
    const auto lines = world->trace().Of("sound");
    return std::count_if(lines.begin(), lines.end(), [](const auto& l) {
      return l["clip"].template get<std::string>().rfind("stalkerStep", 0) == 0;
    });
  }
};

TEST_F(SandboxCaptions, TheStalkersStepsAreCaptionedWithinEarshotOnly) {
  world->Get<engine::Preferences>().SetInt("Captions", 1);
  Load("Crypt_Level", CRYPT_SOURCE_DIR "/levels/sandbox.json");
  Steps(2);
  Get<engine::Button>("objectiveClose").Click();
  Steps(300);
  ASSERT_GT(StalkerSteps(), 0u) << "the stalker walks";
  EXPECT_EQ(Captions("Heavy footsteps"), 0u) << "16 m away, beyond the 14 m its steps carry";

  // Its patrol brings it to the player.
  auto apart = [&] { return glm::distance(Obj("enemy").transform().position(), Obj("player").transform().position()); };
  ASSERT_TRUE(StepUntil([&] { return apart() < 8; }, 3600)) << "still " << apart() << " m apart";
  Steps(60);
  EXPECT_GE(Captions("Heavy footsteps"), 1u);
}

}  // namespace
}  // namespace game::testing
