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

  bool completed() const { return run_.completed; }
  int catches() const { return run_.catches; }
  // Caught with no way to start again that it can see (no restart on the panel).
  bool gaveUp() const { return caught_.gaveUp; }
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

  // What carries over from level to level.
  struct Run {
    bool completed = false;
    int catches = 0;
    // Every task line that has shown.
    std::set<std::string> tasksSeen;
    // The game-over panel showed the frame before, so it is the same catch.
    bool failedShown = false;
  };
  Run run_;

  // The game-over panel: since when it shows, when the restart is tapped next, and whether
  // the bot found no restart to tap.
  struct Caught {
    double since = 0;
    double nextTap = 0;
    bool gaveUp = false;
  };
  Caught caught_;

  // What it has seen of this level, an entry per thing of the Layout.
  struct ItemSeen {
    engine::Vec3 at{0};
    bool taken = false;
  };
  struct DoorSeen {
    bool open = false;
    int tries = 0;  // uses that left it shut
    bool needsKey = false;
  };
  struct PuzzleSeen {
    std::vector<std::optional<engine::Vec3>> tiles;  // per block, once seen
    bool solved = false;
    int side = 0;  // the face of the board it stands at: 1 in front, -1 behind
  };
  std::vector<ItemSeen> items_;
  std::vector<DoorSeen> doors_;
  std::vector<bool> locksOpen_;
  std::vector<PuzzleSeen> puzzles_;
  int lastHeld_ = -1;

  // What it knows of the stalker: where and when it was last seen, where the time before,
  // and how far off it was then.
  struct Stalker {
    std::optional<engine::Vec3> at;
    std::optional<engine::Vec3> before;
    double clock = -1e9;
    float distance = 1e9f;
  };
  Stalker stalker_;

  // What it is doing: the task line it follows, the goal for it and when that was chosen,
  // and goals set aside until a time.
  struct Plan {
    std::string task;
    Goal goal;
    double chosen = -1e9;
    std::vector<std::pair<Goal, double>> shelved;
  };
  Plan plan_;

  // The route it walks, where to, and when it was found.
  struct Walk {
    Route route;
    engine::Vec3 to{0};
    double clock = -1e9;
  };
  Walk walk_;

  // Using things: when a button may be pressed again, and since when it aims at the goal.
  struct Use {
    double next = 0;
    double aimSince = -1;
  };
  Use use_;

  // A closed door in the way: the one last noted, the one being opened this frame (-1 for
  // none), and until when it waits for the leaf after a use.
  struct DoorAhead {
    int noted = -1;
    int now = -1;
    double waitUntil = 0;
  };
  DoorAhead doorAhead_;

  // Stuck detection: where it stood when it last made progress, and the step off it takes.
  struct Progress {
    engine::Vec3 anchor{0};
    double anchorClock = 0;
    bool wantsToMove = false;
    int stuckCount = 0;
    double nudgeUntil = 0;
    engine::Vec3 nudge{0};
  };
  Progress progress_;

  // Keeping away from the stalker: whether it flees, until when, when it last chose where
  // to, the spot or hiding place (-1 for none) it makes for, and since when it hides.
  struct Flight {
    bool fleeing = false;
    double until = -1e9;
    double chosen = -1e9;
    engine::Vec3 to{0};
    int hideAt = -1;
    double hiddenSince = -1;
  };
  Flight flight_;
};

}  // namespace game::bot
