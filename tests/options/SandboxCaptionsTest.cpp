// Captions in the sandbox: the stalker's steps and breath are captioned, with where they
// come from, once its patrol brings it within earshot of the player, and not while it
// walks on the far side of the crypt.
#include <algorithm>
#include <cmath>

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

TEST_F(SandboxCaptions, TheStalkersSoundsAreCaptionedWithinEarshotOnly) {
  struct Row {
    const char* caption;
    float earshot;  // metres: the maxDistance of the stalker's source that plays it
  };
  const Row rows[] = {{"Heavy footsteps", 14}, {"Heavy breathing", 8.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    world->Get<engine::Preferences>().SetInt("Captions", 1);
    // Each row plays the level afresh in the same world; its trace goes on.
    const size_t earlier = Captions(row.caption), earlierSteps = StalkerSteps();
    Load("Crypt_Level", CRYPT_SOURCE_DIR "/levels/sandbox.json");
    Steps(2);
    Get<engine::Button>("objectiveClose").Click();
    Steps(300);
    ASSERT_GT(StalkerSteps(), earlierSteps) << "the stalker walks";
    EXPECT_EQ(Captions(row.caption), earlier) << "16 m away, beyond the " << row.earshot << " m it carries";

    // Its patrol brings it to the player.
    auto apart = [&] { return glm::distance(Obj("enemy").transform().position(), Obj("player").transform().position()); };
    const float near = std::min(8.0f, row.earshot - 0.5f);
    ASSERT_TRUE(StepUntil([&] { return apart() < near; }, 3600)) << "still " << apart() << " m apart";
    Steps(60);
    EXPECT_GT(Captions(row.caption), earlier);
    for (const auto& line : world->trace().Of("caption"))
      if (line["text"] == row.caption) {
        ASSERT_TRUE(line.contains("bearing")) << "drawn with the mark of where it comes from";
        EXPECT_LE(std::abs(line["bearing"].get<float>()), 180.0f);
      }
  }
}

}  // namespace
}  // namespace game::testing
