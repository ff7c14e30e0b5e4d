#pragma once
// The bot: a player that knows the level's layout and sees what the screen shows, and
// answers each frame with the axes and buttons a person would use. Think takes the frame's
// Perception and a navmesh PathFinder and returns a BotInput; it holds nothing of the
// running world, so all it can do to the game is what that input does.
//
// It follows the task line: the item or point the task names, and when the navmesh route
// there is cut, what cuts it (a padlock it holds the key to, the sliding puzzle, a door
// that wants a key). On the way it opens doors, keeps clear of cage traps, hides from the
// stalker in the nearest bed or chest, and after a catch presses the game-over panel's
// restart. Each decision goes out as a note for the trace.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/bot/BotInput.h"
#include "game/bot/Layout.h"
#include "game/bot/PathFinder.h"
#include "game/bot/Perception.h"

namespace game::bot {

class Bot {
 public:
  explicit Bot(uint64_t seed = 1);

  // A level has loaded: what the bot knows of it starts again from its layout. The run's
  // counts (catches, tasks) carry on.
  void Begin(const Layout& layout);
  BotInput Think(const Perception& p, const PathFinder& paths);

  bool completed() const { return completed_; }
  int catches() const { return catches_; }
  // Caught with no way to start again that it can see (no restart on the panel).
  bool gaveUp() const { return gaveUp_; }
  // Task lines that have come and gone, and the last one too once the level is complete.
  int tasksDone() const;

  enum class Kind { None, Item, Lock, Puzzle, Point, Explore, Hide };
  struct Goal {
    Kind kind = Kind::None;
    int index = -1;
    friend bool operator==(const Goal&, const Goal&) = default;
  };

 private:
  void Note(BotInput& out, const char* what, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  void Remember(const Perception& p);
  int HeldItemID(const Perception& p) const;
  engine::Vec3 WhereIs(const Goal& goal) const;
  std::string NameOf(const Goal& goal) const;
  bool Reachable(const Perception& p, const PathFinder& paths, const engine::Vec3& to) const;
  Goal ChooseGoal(const Perception& p, const PathFinder& paths);
  Goal Unblock(const Perception& p, const PathFinder& paths, const Goal& target);
  void SetGoal(const Goal& goal, BotInput& out);

  bool Danger(const Perception& p, const PathFinder& paths, BotInput& out);
  void PickShelter(const Perception& p, const PathFinder& paths, BotInput& out);
  bool OpenDoorAhead(const Perception& p, const std::vector<engine::Vec3>& ahead, BotInput& out);
  void Act(const Perception& p, const PathFinder& paths, BotInput& out);
  void SolvePuzzle(const Perception& p, int z, BotInput& out);
  // Walks the route to `to`; false once there (or at the end of a cut route, when
  // `straightOn` is false).
  bool WalkTo(const Perception& p, const PathFinder& paths, const engine::Vec3& to, bool straightOn, BotInput& out);
  void Steer(const Perception& p, engine::Vec3 heading, BotInput& out);
  // Turns the view towards a point; returns the angle still to turn, in degrees.
  float Aim(const Perception& p, const engine::Vec3& at, BotInput& out) const;
  void Press(const Perception& p, const std::string& button, BotInput& out);
  void CheckProgress(const Perception& p, BotInput& out);
  engine::Vec3 KeepOffTraps(const engine::Vec3& feet, engine::Vec3 heading) const;

  uint64_t random_;
  Layout layout_;

  // Run-long counts.
  bool completed_ = false;
  bool failedShown_ = false;
  double failedSince_ = 0;
  bool gaveUp_ = false;
  int catches_ = 0;
  std::set<std::string> tasksSeen_;
  std::string task_;
  double nextTap_ = 0;

  // What it has seen of this level.
  std::vector<engine::Vec3> itemAt_;
  std::vector<bool> itemTaken_;
  std::vector<bool> doorOpen_;
  std::vector<int> doorTries_;
  std::vector<bool> doorNeedsKey_;
  std::vector<bool> lockOpen_;
  std::vector<std::vector<std::optional<engine::Vec3>>> tiles_;
  std::vector<bool> puzzleSolved_;
  std::vector<int> puzzleSide_;
  int lastHeld_ = -1;
  std::optional<engine::Vec3> stalkerAt_;
  // Where it was seen the time before.
  std::optional<engine::Vec3> stalkerBefore_;
  double stalkerClock_ = -1e9;
  float stalkerDistance_ = 1e9f;

  // What it is doing.
  Goal goal_;
  double chooseClock_ = -1e9;
  Route route_;
  engine::Vec3 routeTo_{0};
  double routeClock_ = -1e9;
  double nextUse_ = 0;
  double aimSince_ = -1;
  int blockedDoor_ = -1;
  int blockedDoorNow_ = -1;  // the door being opened this frame, if any
  double doorWaitUntil_ = 0;
  // Stuck detection: where it stood when it last made progress.
  engine::Vec3 anchor_{0};
  double anchorClock_ = 0;
  bool wantsToMove_ = false;
  int stuckCount_ = 0;
  double nudgeUntil_ = 0;
  engine::Vec3 nudge_{0};
  std::vector<std::pair<Goal, double>> shelved_;
  // Keeping away from the stalker.
  bool fleeing_ = false;
  double fleeUntil_ = -1e9;
  double fleeChosen_ = -1e9;
  engine::Vec3 fleeTo_{0};
  int hideAt_ = -1;
  double hiddenSince_ = -1;
};

}  // namespace game::bot
