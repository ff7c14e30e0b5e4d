#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "game/bot/SlidingPuzzle.h"

namespace game::bot {

using engine::Vec2;
using engine::Vec3;

namespace {

// Seconds between fresh looks at the plan and at the route.
constexpr double kRethink = 0.5;
constexpr double kReroute = 0.5;
// Closer than this (across the floor) a corner of the route counts as passed.
constexpr float kCornerReached = 0.35f;
// Further apart than this in height, two points are on different floors.
constexpr float kFloorApart = 1.5f;
// Where it stands to use a thing: this share of the use ray's reach from it.
constexpr float kUseStand = 0.55f;
// A closed door this close ahead is opened before walking on.
constexpr float kDoorAhead = 1.7f;
// Uses of a door that leave it shut before it counts as wanting a key.
constexpr int kDoorTries = 4;
// No progress of this many metres in this many seconds is being stuck.
constexpr float kProgress = 0.4f;
constexpr double kStuckAfter = 2.5;
// Fleeing, a second without progress is too long: it steps off and picks its way again.
constexpr double kStuckFleeing = 1.0;
// Stuck this often at one goal, the goal waits a while and another is tried.
constexpr int kShelveAfter = 4;
constexpr double kShelved = 20.0;
// Keeps this clear of a cage trap's volume.
constexpr float kTrapMargin = 0.8f;
// The stalker seen this close sends the bot into hiding; gone this long, it comes out.
constexpr float kDangerNear = 13.0f;
// Nearer than this it is a danger even when it does not come closer.
constexpr float kDangerClose = 6.0f;
constexpr double kAllClear = 8.0;
// Flees on for this long after it last saw the stalker.
constexpr double kKeepFleeing = 6.0;
// It hides only in a place this short a walk away, that it reaches with this many metres
// of the stalker's walk to spare.
constexpr float kHideWithin = 12.0f;
constexpr float kHideLead = 4.0f;
// What being out of the stalker's sight is worth, in metres of lead.
constexpr float kOutOfSight = 10.0f;
// The stalker walks at about two thirds of the player's pace: a metre of the bot's own
// walk costs it this much of the stalker's.
constexpr float kPaceRatio = 0.65f;
// A flee spot is a dead end unless some step of kOnwardStep from it, in one of
// kOnwardDirections, takes the bot kOnwardNeeded further along the stalker's route; a dead
// end costs kDeadEnd metres of lead, more than any lead the spots round about can give.
constexpr int kOnwardDirections = 8;
constexpr float kOnwardStep = 5.0f;
constexpr float kOnwardNeeded = 3.0f;
constexpr float kDeadEnd = 40.0f;

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
Vec3 FlatDir(const Vec3& from, const Vec3& to) {
  Vec3 d(to.x - from.x, 0, to.z - from.z);
  const float l = glm::length(d);
  return l > 1e-4f ? d / l : Vec3(0);
}
float Yaw(const Vec3& d) { return std::atan2(d.x, d.z) * engine::kRad2Deg; }
float Pitch(const Vec3& d) {
  return std::atan2(d.y, glm::length(Vec2(d.x, d.z))) * engine::kRad2Deg;
}
float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}
const char* KindName(Bot::Kind kind) {
  switch (kind) {
    case Bot::Kind::Item: return "item";
    case Bot::Kind::Lock: return "lock";
    case Bot::Kind::Puzzle: return "puzzle";
    case Bot::Kind::Point: return "point";
    case Bot::Kind::Explore: return "explore";
    case Bot::Kind::Hide: return "hide";
    case Bot::Kind::None: break;
  }
  return "none";
}
nlohmann::ordered_json Json(const Vec3& v) {
  const auto r = [](float f) { return std::round(f * 100.0f) / 100.0f; };
  return nlohmann::ordered_json::array({r(v.x), r(v.y), r(v.z)});
}

}  // namespace

Bot::Bot(uint64_t seed) : random_(seed * 2654435761u + 1) {}

void Bot::Begin(const Layout& layout) {
  Run run = std::move(run_);
  const uint64_t random = random_;
  *this = Bot();
  run_ = std::move(run);
  random_ = random;
  layout_ = layout;
  for (const auto& item : layout.items) items_.push_back({item.position});
  doors_.assign(layout.doors.size(), {});
  locksOpen_.assign(layout.locks.size(), false);
  for (const auto& puzzle : layout.puzzles)
    puzzles_.push_back({std::vector<std::optional<Vec3>>(puzzle.cells.size() - 1)});
}

int Bot::tasksDone() const {
  const int seen = static_cast<int>(run_.tasksSeen.size());
  return run_.completed ? seen : std::max(0, seen - 1);
}

void Bot::Note(BotInput& out, const char* what, nlohmann::ordered_json fields) {
  nlohmann::ordered_json line;
  line["event"] = what;
  for (auto& [key, value] : fields.items()) line[key] = value;
  out.notes.push_back(std::move(line));
}

int Bot::HeldItemID(const Perception& p) const {
  return p.held >= 0 && static_cast<size_t>(p.held) < layout_.items.size()
             ? layout_.items[static_cast<size_t>(p.held)].itemID
             : -1;
}

void Bot::Remember(const Perception& p) {
  for (size_t i = 0; i < p.items.size() && i < items_.size(); ++i)
    if (p.items[i]) items_[i].at = *p.items[i];
  if (p.held >= 0 && static_cast<size_t>(p.held) < items_.size()) items_[static_cast<size_t>(p.held)].taken = true;
  for (size_t d = 0; d < p.doorsOpen.size() && d < doors_.size(); ++d)
    if (p.doorsOpen[d]) {
      if (*p.doorsOpen[d] && !doors_[d].open) doors_[d].tries = 0, doors_[d].needsKey = false;
      doors_[d].open = *p.doorsOpen[d];
    }
  for (size_t l = 0; l < p.locksOpen.size() && l < locksOpen_.size(); ++l)
    if (p.locksOpen[l] && *p.locksOpen[l]) locksOpen_[l] = true;
  for (size_t z = 0; z < p.tiles.size() && z < puzzles_.size(); ++z)
    for (size_t b = 0; b < p.tiles[z].size() && b < puzzles_[z].tiles.size(); ++b)
      if (p.tiles[z][b]) puzzles_[z].tiles[b] = p.tiles[z][b];
  if (p.stalkerSeen) {
    stalker_.before = stalker_.at;
    stalker_.at = p.stalkerSeen;
    stalker_.clock = p.clock;
  }
  // A key used up on a door (or a new one taken) gives the door's tries a fresh start, and
  // the door that wanted it no longer does.
  if (p.held != lastHeld_) {
    for (DoorSeen& door : doors_) door.tries = 0;
    if (lastHeld_ >= 0 && p.held < 0)
      for (size_t d = 0; d < layout_.doors.size(); ++d)
        if (layout_.doors[d].keyID == layout_.items[static_cast<size_t>(lastHeld_)].itemID) doors_[d].needsKey = false;
  }
  lastHeld_ = p.held;
}

Vec3 Bot::WhereIs(const Goal& goal) const {
  const auto i = static_cast<size_t>(goal.index);
  switch (goal.kind) {
    case Kind::Item: return items_[i].at;
    case Kind::Lock: return layout_.locks[i].position;
    case Kind::Puzzle: {
      const auto& puzzle = layout_.puzzles[i];
      return puzzle.position + puzzle.facing * (1.2f * static_cast<float>(puzzles_[i].side ? puzzles_[i].side : 1));
    }
    case Kind::Point: return layout_.points[i].position;
    case Kind::Hide: return layout_.hides[i].position;
    case Kind::Explore: return items_[i].at;
    case Kind::None: break;
  }
  return Vec3(0);
}

std::string Bot::NameOf(const Goal& goal) const {
  const auto i = static_cast<size_t>(goal.index);
  switch (goal.kind) {
    case Kind::Item:
    case Kind::Explore: return layout_.items[i].name;
    case Kind::Lock: return layout_.locks[i].name;
    case Kind::Puzzle: return "puzzle";
    case Kind::Point: return layout_.points[i].name;
    case Kind::Hide: return layout_.hides[i].name;
    case Kind::None: break;
  }
  return "";
}

bool Bot::Reachable(const Perception& p, const PathFinder& paths, const Vec3& to) const {
  return paths.Find(p.feet, to).complete;
}

Bot::Goal Bot::ChooseGoal(const Perception& p, const PathFinder& paths) {
  const auto shelved = [&](const Goal& g) {
    for (const auto& [s, until] : plan_.shelved)
      if (s == g && p.clock < until) return true;
    return false;
  };
  Goal target;
  for (size_t i = 0; i < layout_.items.size(); ++i)
    if (layout_.items[i].hasTask && layout_.items[i].task == p.task && !p.task.empty() && !items_[i].taken)
      target = {Kind::Item, static_cast<int>(i)};
  for (size_t i = 0; i < layout_.points.size() && target.kind == Kind::None; ++i)
    if (layout_.points[i].hasTask && layout_.points[i].task == p.task && !p.task.empty())
      target = {Kind::Point, static_cast<int>(i)};
  // A door that wants a key sends the bot for the key first.
  for (size_t d = 0; d < layout_.doors.size(); ++d) {
    if (!doors_[d].needsKey || HeldItemID(p) == layout_.doors[d].keyID) continue;
    for (size_t i = 0; i < layout_.items.size(); ++i)
      if (layout_.items[i].itemID == layout_.doors[d].keyID && !items_[i].taken && !shelved({Kind::Item, int(i)}))
        return {Kind::Item, static_cast<int>(i)};
  }
  if (target.kind != Kind::None && !shelved(target)) {
    if (Reachable(p, paths, WhereIs(target))) return target;
    return Unblock(p, paths, target);
  }
  // Unsure what the task means: the nearest thing not yet handled.
  Goal best;
  float bestDistance = 1e9f;
  for (size_t i = 0; i < layout_.items.size(); ++i) {
    const Goal g{Kind::Explore, static_cast<int>(i)};
    if (items_[i].taken || shelved(g) || !p.items[i]) continue;
    const float d = glm::distance(p.feet, items_[i].at);
    if (d < bestDistance) bestDistance = d, best = g;
  }
  if (best.kind != Kind::None) return best;
  if (target.kind != Kind::None) return Unblock(p, paths, target);
  return {};
}

Bot::Goal Bot::Unblock(const Perception& p, const PathFinder& paths, const Goal& target) {
  const int held = HeldItemID(p);
  Goal best;
  float bestDistance = 1e9f;
  for (size_t l = 0; l < layout_.locks.size(); ++l) {
    if (locksOpen_[l] || layout_.locks[l].needItem != held) continue;
    const float d = glm::distance(p.feet, layout_.locks[l].position);
    if (d < bestDistance) bestDistance = d, best = {Kind::Lock, static_cast<int>(l)};
  }
  if (best.kind != Kind::None) return best;
  for (size_t l = 0; l < layout_.locks.size(); ++l) {
    if (locksOpen_[l]) continue;
    for (size_t i = 0; i < layout_.items.size(); ++i)
      if (layout_.items[i].itemID == layout_.locks[l].needItem && !items_[i].taken && p.items.size() > i &&
          Reachable(p, paths, items_[i].at))
        return {Kind::Item, static_cast<int>(i)};
  }
  for (size_t z = 0; z < layout_.puzzles.size(); ++z)
    if (!puzzles_[z].solved) {
      // Stand on the side of the board the bot can walk to.
      const auto& puzzle = layout_.puzzles[z];
      const Route front = paths.Find(p.feet, puzzle.position + puzzle.facing * 1.2f);
      const Route back = paths.Find(p.feet, puzzle.position - puzzle.facing * 1.2f);
      puzzles_[z].side = front.complete ? 1 : back.complete ? -1 : 1;
      if (front.complete || back.complete) return {Kind::Puzzle, static_cast<int>(z)};
    }
  return target;
}

void Bot::SetGoal(const Goal& goal, BotInput& out) {
  if (goal == plan_.goal) return;
  plan_.goal = goal;
  walk_.clock = -1e9;
  progress_.stuckCount = 0;
  use_.aimSince = -1;
  nlohmann::ordered_json fields;
  fields["goal"] = KindName(goal.kind);
  if (goal.kind != Kind::None) {
    fields["target"] = NameOf(goal);
    fields["at"] = Json(WhereIs(goal));
  }
  Note(out, "goal", fields);
}

float Bot::Aim(const Perception& p, const Vec3& at, BotInput& out) const {
  const Vec3 d = at - p.eye;
  const float yawError = Wrap(Yaw(d) - Yaw(p.forward));
  const float pitchError = Pitch(d) - Pitch(p.forward);
  const float perFrame = layout_.lookRate * std::max(p.dt, 1e-3f);
  // Half the way each frame: steady, and it settles whatever the frame time.
  out.lookX = std::clamp(0.5f * yawError / perFrame, -30.0f, 30.0f);
  out.lookY = std::clamp(0.5f * pitchError / perFrame, -30.0f, 30.0f);
  return std::max(std::abs(yawError), std::abs(pitchError));
}

void Bot::Steer(const Perception& p, Vec3 heading, BotInput& out) {
  heading = KeepOffTraps(p.feet, heading);
  Vec3 f(p.forward.x, 0, p.forward.z);
  if (glm::length(f) < 1e-4f) return;
  f = glm::normalize(f);
  const Vec3 r(f.z, 0, -f.x);
  out.moveY = glm::dot(heading, f);
  out.moveX = glm::dot(heading, r);
  progress_.wantsToMove = glm::length(heading) > 0.1f;
}

Vec3 Bot::KeepOffTraps(const Vec3& feet, Vec3 heading) const {
  // A cage's volume is never entered: a step that would lead into it turns along its side.
  for (const auto& trap : layout_.traps) {
    const Vec3 ahead = feet + heading * 0.6f;
    const Vec3 lo = trap.center - trap.half - Vec3(kTrapMargin), hi = trap.center + trap.half + Vec3(kTrapMargin);
    const auto inside = [&](const Vec3& q) { return q.x > lo.x && q.x < hi.x && q.z > lo.z && q.z < hi.z; };
    if (!inside(ahead)) continue;
    const Vec3 away = FlatDir(trap.center, feet);
    // Along the side that keeps the heading's own sense.
    Vec3 side(-away.z, 0, away.x);
    if (glm::dot(side, heading) < 0) side = -side;
    heading = glm::normalize(side + away * (inside(feet) ? 1.0f : 0.2f));
  }
  return heading;
}

void Bot::Press(const Perception& p, const std::string& button, BotInput& out) {
  if (p.clock < use_.next) return;
  out.presses.push_back(button);
  use_.next = p.clock + 0.6;
}

bool Bot::WalkTo(const Perception& p, const PathFinder& paths, const Vec3& to, bool straightOn, BotInput& out) {
  if (p.clock - walk_.clock > kReroute || glm::distance(to, walk_.to) > 0.3f) {
    walk_.route = paths.Find(p.feet, to);
    walk_.to = to;
    if (p.clock - walk_.clock > 5.0 || walk_.route.corners.empty())
      Note(out, "path",
           {{"to", Json(to)}, {"complete", walk_.route.complete}, {"corners", walk_.route.corners.size()}});
    walk_.clock = p.clock;
  }
  size_t next = 0;
  while (next < walk_.route.corners.size() && Flat(walk_.route.corners[next], p.feet) < kCornerReached &&
         std::abs(walk_.route.corners[next].y - p.feet.y) < kFloorApart)
    ++next;
  Vec3 heading(0);
  if (next < walk_.route.corners.size()) heading = FlatDir(p.feet, walk_.route.corners[next]);
  else if (!walk_.route.complete && straightOn && Flat(p.feet, to) > 0.3f) heading = FlatDir(p.feet, to);
  else return false;
  std::vector<Vec3> ahead{p.feet};
  if (next < walk_.route.corners.size())
    ahead.insert(ahead.end(), walk_.route.corners.begin() + static_cast<long>(next), walk_.route.corners.end());
  else ahead.push_back(to);
  if (OpenDoorAhead(p, ahead, out)) return true;
  Steer(p, heading, out);
  // Looks where it goes, at eye height.
  Aim(p, p.eye + heading * 5.0f, out);
  return true;
}

bool Bot::OpenDoorAhead(const Perception& p, const std::vector<Vec3>& ahead, BotInput& out) {
  // The first closed door the next few metres of the walk pass through.
  int door = -1;
  float walked = 0;
  for (size_t k = 0; k + 1 < ahead.size() && door < 0 && walked < kDoorAhead; ++k) {
    const Vec3 a = ahead[k], b = ahead[k + 1];
    for (size_t d = 0; d < layout_.doors.size(); ++d) {
      const auto& info = layout_.doors[d];
      if (doors_[d].open || (doors_[d].needsKey && HeldItemID(p) != info.keyID)) continue;
      if (std::abs(info.center.y - p.eye.y) > kFloorApart) continue;
      const Vec3 n = FlatDir(Vec3(0), info.through);
      const float sa = glm::dot(Vec3(a.x - info.center.x, 0, a.z - info.center.z), n);
      const float sb = glm::dot(Vec3(b.x - info.center.x, 0, b.z - info.center.z), n);
      if (sa * sb > 0 || sa == sb) continue;
      const Vec3 q = a + (b - a) * (sa / (sa - sb));
      if (Flat(q, info.center) < info.halfWidth + 0.3f && walked + Flat(a, q) < kDoorAhead)
        door = static_cast<int>(d);
    }
    walked += Flat(a, b);
  }
  doorAhead_.now = door;
  if (door < 0) return false;
  if (doorAhead_.noted != door) {
    doorAhead_.noted = door;
    Note(out, "door", {{"door", layout_.doors[static_cast<size_t>(door)].name}});
  }
  const auto d = static_cast<size_t>(door);
  Vec3 at = layout_.doors[d].center;
  at.y = p.eye.y - 0.2f;
  // Too near, the swinging leaf would meet the player: step back first.
  if (Flat(at, p.feet) < 0.8f) Steer(p, -FlatDir(p.feet, at), out);
  const float error = Aim(p, at, out);
  if (p.clock < doorAhead_.waitUntil) return true;
  if (p.aimed == Thing::Door && p.aimedIndex == door) {
    if (p.clock >= use_.next) {
      Press(p, "Use", out);
      ++doors_[d].tries;
      doorAhead_.waitUntil = p.clock + 1.3;
      if (doors_[d].tries >= kDoorTries && !doors_[d].needsKey) {
        doors_[d].needsKey = true;
        Note(out, "locked", {{"door", layout_.doors[d].name}, {"key", layout_.doors[d].keyID}});
        plan_.chosen = -1e9;
      }
    }
  } else if (error < 3.0f && Flat(at, p.feet) > 1.2f) {
    Steer(p, FlatDir(p.feet, at), out);
  }
  return true;
}

void Bot::CheckProgress(const Perception& p, BotInput& out) {
  if (!progress_.wantsToMove || glm::distance(p.feet, progress_.anchor) > kProgress) {
    progress_.anchor = p.feet;
    progress_.anchorClock = p.clock;
    return;
  }
  if (p.clock - progress_.anchorClock < (flight_.fleeing ? kStuckFleeing : kStuckAfter)) return;
  progress_.anchor = p.feet;
  progress_.anchorClock = p.clock;
  random_ = random_ * 6364136223846793005u + 1442695040888963407u;
  const float angle = static_cast<float>((random_ >> 33) % 360) * engine::kDeg2Rad;
  progress_.nudge = Vec3(std::sin(angle), 0, std::cos(angle));
  progress_.nudgeUntil = p.clock + 0.8;
  walk_.clock = -1e9;
  if (flight_.fleeing) {
    // Not the goal's fault: the way away is blocked (a door's leaf, a pew), so another is chosen.
    flight_.chosen = -1e9;
    Note(out, "stuck", {{"goal", "flee"}, {"at", Json(p.feet)}, {"count", 0}});
    return;
  }
  ++progress_.stuckCount;
  Note(out, "stuck", {{"goal", KindName(plan_.goal.kind)}, {"at", Json(p.feet)}, {"count", progress_.stuckCount}});
  if (progress_.stuckCount >= kShelveAfter && plan_.goal.kind != Kind::None) {
    plan_.shelved.emplace_back(plan_.goal, p.clock + kShelved);
    Note(out, "shelve", {{"target", NameOf(plan_.goal)}});
    plan_.goal = {};
    plan_.chosen = -1e9;
  }
}

bool Bot::Danger(const Perception& p, const PathFinder& paths, BotInput& out) {
  if (p.hidden) {
    if (flight_.hiddenSince < 0) {
      flight_.hiddenSince = p.clock;
      const auto h = static_cast<size_t>(flight_.hideAt);
      Note(out, "hidden", {{"place", flight_.hideAt >= 0 ? layout_.hides[h].name : ""}});
    }
    // Comes out once the stalker has long been gone.
    if (p.clock - std::max(stalker_.clock, flight_.hiddenSince) > kAllClear) {
      const size_t pressed = out.presses.size();
      Press(p, "Unhide", out);
      if (out.presses.size() > pressed) Note(out, "unhide", {{"after", std::round(p.clock - flight_.hiddenSince)}});
      flight_.hideAt = -1;
    }
    return true;
  }
  flight_.hiddenSince = -1;
  const bool fresh = stalker_.at && p.clock - stalker_.clock < 0.25;
  // Far off it matters only while it comes closer.
  const float distance = fresh ? Flat(*stalker_.at, p.feet) : 1e9f;
  // Its own walk, not the bot's: a stalker that stands still is no nearer for the bot
  // walking on, which it must to get past.
  const bool coming = fresh && stalker_.before && Flat(*stalker_.at, p.feet) < Flat(*stalker_.before, p.feet) - 0.005f;
  if (fresh) stalker_.distance = distance;
  if (distance < kDangerClose || (distance < kDangerNear && coming)) {
    if (p.clock > flight_.until || p.clock - flight_.chosen > 1.0) PickShelter(p, paths, out);
    flight_.until = p.clock + kKeepFleeing;
  }
  if (p.clock > flight_.until) {
    if (flight_.fleeing) Note(out, "safe", {{"at", Json(p.feet)}});
    flight_.fleeing = false;
    flight_.hideAt = -1;
    return false;
  }
  if (!flight_.fleeing) return false;
  if (flight_.hideAt >= 0) {
    const auto h = static_cast<size_t>(flight_.hideAt);
    const Vec3 at = layout_.hides[h].position + Vec3(0, 0.6f, 0);
    if (Flat(at, p.feet) > layout_.reach * kUseStand && WalkTo(p, paths, at, true, out)) return true;
    Aim(p, at, out);
    if (p.aimed == Thing::Hide && p.aimedIndex == flight_.hideAt) Press(p, "Use", out);
    else if (Flat(at, p.feet) > 0.9f) Steer(p, FlatDir(p.feet, at), out);
    return true;
  }
  const bool walking = WalkTo(p, paths, flight_.to, true, out);
  // Walks away facing it, so as to keep it in view, but for a door it opens on the way.
  if (stalker_.at && (!walking || doorAhead_.now < 0)) Aim(p, *stalker_.at + Vec3(0, 1.5f, 0), out);
  return true;
}

void Bot::PickShelter(const Perception& p, const PathFinder& paths, BotInput& out) {
  flight_.chosen = p.clock;
  const Vec3 stalker = *stalker_.at;
  const Vec3 towards = FlatDir(p.feet, stalker);
  const auto length = [](const Vec3& start, const Route& r) {
    float total = 0;
    Vec3 from = start;
    for (const Vec3& c : r.corners) total += Flat(from, c), from = c;
    return total;
  };
  // Nearest a walk from `from` along the route comes to `threat`.
  const auto clearance = [](const Vec3& from, const Route& r, const Vec3& threat) {
    float nearest = Flat(from, threat);
    Vec3 at = from;
    for (const Vec3& c : r.corners) {
      const Vec3 seg = Vec3(c.x - at.x, 0, c.z - at.z);
      const float l2 = glm::dot(seg, seg);
      const float t = l2 > 1e-6f ? std::clamp(glm::dot(Vec3(threat.x - at.x, 0, threat.z - at.z), seg) / l2, 0.0f, 1.0f) : 0.0f;
      nearest = std::min(nearest, Flat(at + seg * t, threat));
      at = c;
    }
    return nearest;
  };
  // A hiding place the stalker is not told of, close by, that the bot gets into well
  // before the stalker could be there, by a way that keeps clear of it.
  for (size_t h = 0; h < layout_.hides.size(); ++h) {
    const auto& hide = layout_.hides[h];
    if (hide.tellsStalker) continue;
    const Route mine = paths.Find(p.feet, hide.position);
    // A bed or chest stands on no navmesh: the route ends beside it.
    if (mine.corners.empty() || Flat(mine.corners.back(), hide.position) > 2.0f ||
        length(p.feet, mine) > kHideWithin || clearance(p.feet, mine, stalker) < 2.5f)
      continue;
    const Route theirs = paths.Find(stalker, hide.position);
    const float walk = theirs.complete ? length(stalker, theirs) : Flat(stalker, hide.position);
    if (kPaceRatio * length(p.feet, mine) + kHideLead > walk) continue;
    if (flight_.hideAt != static_cast<int>(h)) Note(out, "hide", {{"place", hide.name}, {"stalker", Json(stalker)}});
    flight_.hideAt = static_cast<int>(h);
    flight_.fleeing = true;
    return;
  }
  // Else away, to a spot round about: the one the bot reaches furthest ahead of the stalker,
  // better still out of its sight, by a route that neither starts towards it nor passes it.
  std::vector<Vec3> places;
  for (int gx = -6; gx <= 6; ++gx)
    for (int gz = -6; gz <= 6; ++gz)
      if (gx || gz) places.push_back(p.feet + Vec3(1.6f * static_cast<float>(gx), 0, 1.6f * static_cast<float>(gz)));
  // The place the stalker would take longest to reach after the bot is there, better
  // still out of its sight.
  struct Scored {
    float lead;
    Vec3 spot;
    float theirs;  // the stalker's walk to it
  };
  std::vector<Scored> scored;
  for (const Vec3& place : places) {
    const Route mine = paths.Find(p.feet, place);
    if (!mine.complete || mine.corners.empty() || clearance(p.feet, mine, stalker) < 2.5f) continue;
    std::optional<Vec3> first;
    for (const Vec3& c : mine.corners)
      if (!first && Flat(c, p.feet) > kCornerReached) first = c;
    if (!first || (stalker_.distance < kDangerClose && glm::dot(FlatDir(p.feet, *first), towards) > 0.4f)) continue;
    const Vec3 spot = mine.corners.back();
    const Route theirs = paths.Find(stalker, spot);
    const float walk = theirs.complete ? length(stalker, theirs) : Flat(stalker, spot);
    float score = walk - kPaceRatio * length(p.feet, mine);
    if (!paths.Open(stalker + Vec3(0, 1.5f, 0), spot + Vec3(0, 1.0f, 0))) score += kOutOfSight;
    scored.push_back({score, spot, walk});
  }
  // The stalker follows and then comes to look where the bot went: a spot with nowhere
  // further to go from it (the end of a cell, a side room) is a trap, however far ahead.
  const auto onward = [&](const Vec3& spot, float there) {
    float gain = 0;
    for (int k = 0; k < kOnwardDirections; ++k) {
      const float a = static_cast<float>(k * 360 / kOnwardDirections) * engine::kDeg2Rad;
      const Route on = paths.Find(spot, spot + Vec3(std::sin(a), 0, std::cos(a)) * kOnwardStep);
      if (!on.complete || on.corners.empty() || length(spot, on) > 1.5f * kOnwardStep) continue;
      const Route further = paths.Find(stalker, on.corners.back());
      if (further.complete) gain = std::max(gain, length(stalker, further) - there);
    }
    return gain;
  };
  float best = -1e9f;
  std::optional<Vec3> choice;
  for (const Scored& s : scored) {
    const float score = s.lead - (onward(s.spot, s.theirs) < kOnwardNeeded ? kDeadEnd : 0.0f);
    if (score > best) best = score, choice = s.spot;
  }
  if (!choice) {
    // Nowhere better: straight away from it.
    choice = p.feet - towards * 4.0f;
  }
  if (!flight_.fleeing || glm::distance(*choice, flight_.to) > 1.0f)
    Note(out, "flee", {{"to", Json(*choice)}, {"stalker", Json(stalker)}});
  flight_.to = *choice;
  flight_.fleeing = true;
}

void Bot::SolvePuzzle(const Perception& p, int z, BotInput& out) {
  const auto& puzzle = layout_.puzzles[static_cast<size_t>(z)];
  auto& tiles = puzzles_[static_cast<size_t>(z)].tiles;
  SlidingBoard board;
  board.neighbours = puzzle.neighbours;
  for (size_t b = 0; b < tiles.size(); ++b) {
    if (!tiles[b]) {
      // Not all in view yet: look at the board.
      Aim(p, puzzle.position, out);
      return;
    }
    int cell = 0;
    float best = 1e9f;
    for (size_t c = 0; c < puzzle.cells.size(); ++c) {
      const float d = glm::distance(*tiles[b], puzzle.cells[c]);
      if (d < best) best = d, cell = static_cast<int>(c);
    }
    board.at.push_back(cell);
  }
  const auto presses = Solve(board);
  if (!presses) {
    Note(out, "puzzle", {{"solvable", false}});
    plan_.shelved.emplace_back(plan_.goal, p.clock + kShelved);
    plan_.goal = {};
    return;
  }
  if (presses->empty()) {
    puzzles_[static_cast<size_t>(z)].solved = true;
    Note(out, "puzzle", {{"solved", true}});
    plan_.chosen = -1e9;
    return;
  }
  const int block = presses->front();
  const Vec3 at = *tiles[static_cast<size_t>(block)];
  Aim(p, at, out);
  if (p.aimed == Thing::Tile && p.aimedPuzzle == z && p.aimedIndex == block && p.clock >= use_.next) {
    Press(p, "Use", out);
    use_.next = p.clock + 0.35;
    Note(out, "slide", {{"block", block}, {"left", presses->size()}});
  }
}

void Bot::Act(const Perception& p, const PathFinder& paths, BotInput& out) {
  if (plan_.goal.kind == Kind::None) {
    // Nothing to do: look about for something.
    out.lookX = 0.3f;
    return;
  }
  const Vec3 at = WhereIs(plan_.goal);
  switch (plan_.goal.kind) {
    case Kind::Point:
      if (!WalkTo(p, paths, at, true, out)) Steer(p, FlatDir(p.feet, at), out);
      return;
    case Kind::Puzzle:
      if (Flat(at, p.feet) > 0.5f && WalkTo(p, paths, at, true, out)) return;
      SolvePuzzle(p, plan_.goal.index, out);
      return;
    default: break;
  }
  // An item or padlock: near enough, aim and use.
  const bool near = Flat(at, p.feet) < layout_.reach * kUseStand && std::abs(at.y - p.feet.y) < kFloorApart;
  if (!near && WalkTo(p, paths, at, false, out)) return;
  const float error = Aim(p, at, out);
  const Thing wanted = plan_.goal.kind == Kind::Lock ? Thing::Lock : Thing::Item;
  if (p.aimed == wanted && p.aimedIndex == plan_.goal.index) {
    Press(p, "Use", out);
    return;
  }
  if (use_.aimSince < 0) use_.aimSince = p.clock;
  // Aimed but something else is in the way, or out of reach: step closer.
  if (error < 4.0f && glm::distance(p.eye, at) > 0.9f) Steer(p, FlatDir(p.feet, at), out);
  else if (error < 4.0f && p.clock - use_.aimSince > 2.0) Steer(p, -FlatDir(p.feet, at), out);
}

BotInput Bot::Think(const Perception& p, const PathFinder& paths) {
  BotInput out;
  if (p.completed) {
    if (!run_.completed) {
      run_.completed = true;
      if (!plan_.task.empty()) run_.tasksSeen.insert(plan_.task);
      Note(out, "completed", {{"catches", run_.catches}});
    }
    return out;
  }
  if (p.failed) {
    if (!run_.failedShown) {
      run_.failedShown = true;
      caught_.since = p.clock;
      ++run_.catches;
      Note(out, "caught", {{"catches", run_.catches}});
    }
    if (p.retryButton && p.clock >= caught_.nextTap) {
      out.tap = *p.retryButton;
      caught_.nextTap = p.clock + 1.0;
      Note(out, "retry");
    }
    if (!p.retryButton && p.clock - caught_.since > 10.0 && !caught_.gaveUp) {
      caught_.gaveUp = true;
      Note(out, "give up");
    }
    return out;
  }
  run_.failedShown = false;
  doorAhead_.now = -1;
  if (!p.alive || !layout_.playable) return out;
  if (p.task != plan_.task && !p.task.empty()) {
    run_.tasksSeen.insert(p.task);
    plan_.task = p.task;
    plan_.chosen = -1e9;
    Note(out, "task", {{"text", p.task}});
  }
  Remember(p);
  if (p.dt <= 0) return out;
  progress_.wantsToMove = false;
  if (Danger(p, paths, out)) {
    if (p.clock < progress_.nudgeUntil) Steer(p, progress_.nudge, out);
    CheckProgress(p, out);
    return out;
  }
  if (p.clock < progress_.nudgeUntil) {
    Steer(p, progress_.nudge, out);
    return out;
  }
  if (p.clock - plan_.chosen > kRethink || plan_.goal.kind == Kind::None) {
    plan_.chosen = p.clock;
    SetGoal(ChooseGoal(p, paths), out);
  }
  Act(p, paths, out);
  CheckProgress(p, out);
  return out;
}

}  // namespace game::bot
