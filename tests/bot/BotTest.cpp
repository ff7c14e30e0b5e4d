// The planner away from any world: what it may include, and what it does with a frame
// it is shown. Everything it can do to the game is a BotInput, handed to the input
// system's script source by the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "game/bot/Bot.h"

namespace {

using engine::Vec3;
using game::bot::Bot;
using game::bot::BotInput;
using game::bot::Layout;
using game::bot::Perception;
using game::bot::Route;
using game::bot::Thing;

const std::filesystem::path kSource = CRYPT_SOURCE_DIR;

// An open floor: every route is the straight line, and nothing hides anything.
class OpenFloor : public game::bot::PathFinder {
 public:
  Route Find(const Vec3&, const Vec3& to) const override { return {{to}, true}; }
  bool Open(const Vec3&, const Vec3&) const override { return true; }
};

TEST(Bot, ThePlannerSeesNothingOfTheRunningWorld) {
  // Bot.cpp and the headers it stands on include only one another and plain maths: it
  // cannot reach a component, the console or the world, only return input.
  for (const char* file : {"Bot.h", "Bot.cpp", "BotInput.h", "Layout.h", "Perception.h", "PathFinder.h",
                           "SlidingPuzzle.h", "SlidingPuzzle.cpp"}) {
    SCOPED_TRACE(file);
    std::ifstream in(kSource / "game/bot" / file);
    ASSERT_TRUE(in) << "cannot read game/bot/" << file;
    const std::regex include(R"(^#include\s+"([^"]+)\")");
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string path = m[1];
      EXPECT_TRUE(path.starts_with("game/bot/") || path == "engine/core/Math.h") << path;
      for (const char* world : {"Senses", "BotDriver", "NavPathFinder"}) EXPECT_EQ(path.find(world), std::string::npos) << path;
    }
  }
}

Layout OneKey() {
  Layout layout;
  layout.playable = true;
  layout.items.push_back({"key", 1, true, "Find the key", Vec3(0, 0.8f, 1.0f)});
  return layout;
}

Perception Standing(const Layout& layout) {
  Perception p;
  p.clock = 1;
  p.dt = 1.0f / 60;
  p.alive = true;
  p.feet = Vec3(0, 1, 0);
  p.eye = Vec3(0, 1.7f, 0);
  p.forward = Vec3(0, 0, 1);
  p.items.resize(layout.items.size());
  p.task = "Find the key";
  return p;
}

TEST(Bot, UsesTheTaskItemOnceItIsUnderTheAimingMark) {
  const Layout layout = OneKey();
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  p.items[0] = layout.items[0].position;
  BotInput input = bot.Think(p, OpenFloor());
  EXPECT_TRUE(input.presses.empty()) << "nothing is aimed at yet";
  EXPECT_NE(input.lookY, 0.0f) << "it looks down at the key";

  p.clock += 0.1;
  p.aimed = Thing::Item;
  p.aimedIndex = 0;
  input = bot.Think(p, OpenFloor());
  ASSERT_EQ(input.presses.size(), 1u);
  EXPECT_EQ(input.presses[0], "Use");
}

TEST(Bot, WalksTowardsATaskItemOutOfReach) {
  Layout layout = OneKey();
  layout.items[0].position = Vec3(0, 0.8f, 10);
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  const BotInput input = bot.Think(p, OpenFloor());
  EXPECT_GT(input.moveY, 0.9f) << "straight ahead, where it looks";
  EXPECT_TRUE(input.presses.empty());
}

TEST(Bot, AfterACatchItTapsRestartAndCountsTheCatch) {
  const Layout layout = OneKey();
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  p.failed = true;
  p.retryButton = engine::Vec2(500, 400);
  const BotInput input = bot.Think(p, OpenFloor());
  ASSERT_TRUE(input.tap);
  EXPECT_EQ(*input.tap, engine::Vec2(500, 400));
  EXPECT_EQ(input.moveX, 0.0f);
  EXPECT_EQ(input.moveY, 0.0f);
  EXPECT_EQ(bot.catches(), 1);

  // The panel still up a frame later is the same catch.
  p.clock += 0.1;
  bot.Think(p, OpenFloor());
  EXPECT_EQ(bot.catches(), 1);
}

TEST(Bot, GivesUpOnAGameOverItCannotLeave) {
  const Layout layout = OneKey();
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  p.failed = true;
  for (double t = 1; t < 20 && !bot.gaveUp(); t += 0.5) {
    p.clock = t;
    EXPECT_FALSE(bot.Think(p, OpenFloor()).tap);
  }
  EXPECT_TRUE(bot.gaveUp());
}

TEST(Bot, StandsStillOnceTheLevelIsComplete) {
  const Layout layout = OneKey();
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  p.completed = true;
  const BotInput input = bot.Think(p, OpenFloor());
  EXPECT_TRUE(bot.completed());
  EXPECT_EQ(input.moveY, 0.0f);
  EXPECT_TRUE(input.presses.empty());
}

}  // namespace

namespace {

// The stalker four metres off, coming: the bot takes to a hiding place beside it only
// when using the place does not call the stalker to it.
TEST(Bot, HidesOnlyWhereTheStalkerIsNotToldOf) {
  struct Case {
    const char* name;
    bool tellsStalker;
    const char* decision;
  };
  for (const Case c : {Case{"a quiet chest", false, "hide"}, Case{"a bed that calls it", true, "flee"}}) {
    SCOPED_TRACE(c.name);
    Layout layout = OneKey();
    layout.items[0].position = Vec3(0, 0.8f, 10);
    layout.hides.push_back({"chest", Vec3(-1.5f, 0, 0), Vec3(-1.5f, 1, 1), c.tellsStalker});
    Bot bot;
    bot.Begin(layout);
    Perception p = Standing(layout);
    p.stalkerSeen = Vec3(4, 0, 0);
    bool decided = false;
    BotInput input;
    for (float x : {4.0f, 3.8f}) {
      p.clock += 0.1;
      p.stalkerSeen = Vec3(x, 0, 0);
      input = bot.Think(p, OpenFloor());
      for (const auto& note : input.notes) decided = decided || note["event"] == c.decision;
    }
    EXPECT_TRUE(decided) << "no \"" << c.decision << "\" note";
    EXPECT_LT(input.moveX, 0.0f) << "away from the stalker, to the left";
  }
}

// A corridor running far to the west, and off it, where the bot stands, a small room with
// only the one doorway: rooms of floor, a route between the two goes through the doorway,
// and walls hide one room from the other.
class CorridorAndSideRoom : public game::bot::PathFinder {
 public:
  Route Find(const Vec3& from, const Vec3& to) const override {
    const Vec3 end = OnFloor(to);
    if (Together(from, end)) return {{end}, true};
    return {{Vec3(0, end.y, 0), end}, true};
  }
  bool Open(const Vec3& from, const Vec3& to) const override { return Together(from, to); }

 private:
  struct Room {
    float x0, x1, z0, z1;
    bool Holds(const Vec3& v) const { return v.x >= x0 && v.x <= x1 && v.z >= z0 && v.z <= z1; }
  };
  static constexpr Room kCorridor{-40, 10, -1, 1};
  static constexpr Room kSideRoom{-2, 2, -1, 4};
  static bool Together(const Vec3& a, const Vec3& b) {
    return (kCorridor.Holds(a) && kCorridor.Holds(b)) || (kSideRoom.Holds(a) && kSideRoom.Holds(b));
  }
  static Vec3 OnFloor(const Vec3& v) {
    Vec3 best = v;
    float nearest = 1e9f;
    for (const Room& r : {kCorridor, kSideRoom}) {
      const Vec3 q(std::clamp(v.x, r.x0, r.x1), v.y, std::clamp(v.z, r.z0, r.z1));
      if (glm::distance(q, v) < nearest) nearest = glm::distance(q, v), best = q;
    }
    return best;
  }
};

// The stalker comes down the corridor from the east. The back of the side room is out of
// its sight and the furthest ahead of it, but has no way on: the bot keeps to where the
// corridor is still open to it, not the room's far end.
TEST(Bot, FleesWhereItCanGoOnNotToTheBackOfARoomWithOneDoor) {
  const Layout layout = OneKey();
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  std::optional<Vec3> fleeTo;
  for (float x : {5.0f, 4.8f}) {
    p.clock += 0.1;
    p.stalkerSeen = Vec3(x, 1, 0);
    for (const auto& note : bot.Think(p, CorridorAndSideRoom()).notes)
      if (note["event"] == "flee") fleeTo = Vec3(note["to"][0], note["to"][1], note["to"][2]);
  }
  ASSERT_TRUE(fleeTo) << "no \"flee\" note";
  EXPECT_LT(fleeTo->z, 2.5f) << "not to the back of the side room";
}

TEST(Bot, ComesOutOfHidingOnceTheStalkerHasLongBeenGone) {
  Layout layout = OneKey();
  layout.hides.push_back({"chest", Vec3(-1.5f, 0, 0), Vec3(-1.5f, 1, 1), false});
  Bot bot;
  bot.Begin(layout);
  Perception p = Standing(layout);
  p.hidden = true;
  p.stalkerSeen = Vec3(5, 0, 0);
  bool out = false;
  double cameOut = 0;
  for (double t = 1; t < 20 && !out; t += 0.25) {
    p.clock = t;
    if (t > 4) p.stalkerSeen.reset();
    const BotInput input = bot.Think(p, OpenFloor());
    for (const auto& button : input.presses) out = out || button == "Unhide";
    cameOut = t;
  }
  EXPECT_TRUE(out);
  EXPECT_GT(cameOut, 11.5) << "eight seconds after it last saw the stalker, not after it hid";
}

}  // namespace
