#include "game/world/Puzzle.h"

#include <map>
#include <queue>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"

namespace game {

namespace {
constexpr int kShuffleTries = 500;
constexpr double kNeighbourLimit = 0.1;

// Why a board as laid out cannot be solved, or empty when it can. Cells are numbered by
// the objects standing on them; a move is a transposition of two cells' contents, and on
// a two-colourable board it also flips the colour of the hole's cell, so the parity of the
// whole arrangement must match the colour change the hole has to make to get home. That
// is exact for rectangular boards; a board of another shape is only checked for reach.
std::string WhyUnsolvable(const Puzzle& p) {
  if (!p.emptyPuzzle) return "emptyPuzzle is not set";
  std::map<int, const engine::Transform*> cellAt;  // cell number -> where it is
  std::vector<const PuzzleBlock*> objects;         // the blocks in home order, then the hole
  for (size_t i = 0; i < p.blocks.size(); ++i) {
    if (!p.blocks[i]) return "blocks entry " + std::to_string(i) + " is not set";
    objects.push_back(p.blocks[i].get());
  }
  objects.push_back(p.emptyPuzzle.get());
  for (const PuzzleBlock* o : objects)
    if (!cellAt.emplace(o->ID, &o->transform()).second)
      return "two pieces stand on cell " + std::to_string(o->ID);
  std::set<int> spare;  // numbers left over once every block has its home
  for (const auto& [cell, where] : cellAt) spare.insert(cell);
  for (size_t i = 0; i < p.blocks.size(); ++i)
    if (!spare.erase(static_cast<int>(i)))
      return "no piece stands on cell " + std::to_string(i) + ", the home of blocks entry " + std::to_string(i);
  const int holeHome = *spare.begin();

  // Colour the board from the hole's cell outwards; -1 is out of reach.
  std::map<int, int> colour;
  bool twoColourable = true;
  std::queue<int> open;
  colour[p.emptyPuzzle->ID] = 0;
  open.push(p.emptyPuzzle->ID);
  while (!open.empty()) {
    const int cell = open.front();
    open.pop();
    for (const auto& [other, where] : cellAt) {
      if (other == cell || !Puzzle::Neighbours(*cellAt[cell], *where)) continue;
      auto [it, fresh] = colour.emplace(other, 1 - colour[cell]);
      if (fresh) open.push(other);
      else if (it->second == colour[cell]) twoColourable = false;
    }
  }

  // The arrangement as a map from each piece's home cell to the cell it stands on.
  std::map<int, int> moved;
  for (size_t i = 0; i < objects.size(); ++i) {
    const int home = i < p.blocks.size() ? static_cast<int>(i) : holeHome;
    if (home == objects[i]->ID) continue;
    if (!colour.count(home) || !colour.count(objects[i]->ID))
      return "cell " + std::to_string(home) + " or " + std::to_string(objects[i]->ID) +
             " cannot be reached from the empty cell";
    moved[home] = objects[i]->ID;
  }
  if (!twoColourable) return "";
  int transpositions = 0;
  std::set<int> seen;
  for (const auto& [start, next] : moved) {
    if (seen.count(start)) continue;
    int length = 0;
    for (int cell = start; seen.insert(cell).second; cell = moved[cell]) ++length;
    transpositions += length - 1;
  }
  const bool holeFlips = colour[p.emptyPuzzle->ID] != colour[holeHome];
  if ((transpositions % 2 == 1) != holeFlips) return "the blocks cannot slide into the solved layout";
  return "";
}
}  // namespace

bool Puzzle::Neighbours(const engine::Transform& a, const engine::Transform& b) {
  const engine::Vec3 d = a.localPosition() - b.localPosition();
  const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
  return static_cast<double>(squared) < kNeighbourLimit;
}

bool Puzzle::NextToHole(const PuzzleBlock& block) const {
  return emptyPuzzle && Neighbours(block.transform(), emptyPuzzle->transform());
}

void Puzzle::Exchange(PuzzleBlock& block) {
  PuzzleBlock& hole = *emptyPuzzle;
  const engine::Vec3 was = block.transform().position();
  std::swap(block.ID, hole.ID);
  block.transform().SetPosition(hole.transform().position());
  hole.transform().SetPosition(was);
}

bool Puzzle::CheckBlocks() const {
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) {
      ReportLevelFault(*this, "blocks entry " + std::to_string(i) + " is not set; the puzzle cannot be solved");
      return false;
    }
    if (blocks[i]->ID != static_cast<int>(i)) return false;
  }
  return true;
}

void Puzzle::Solve() {
  activated = true;
  fired_ = true;
  SolvedEvent.Invoke();
}

void Puzzle::Start() {
  if (!emptyPuzzle) ReportLevelFault(*this, "emptyPuzzle is not set; no block can move");
  if (randomize && emptyPuzzle && !CheckBlocks()) {
    for (int i = 0; i < kShuffleTries; ++i) {
      const auto& pick = blocks[static_cast<size_t>(world().random().Range(0, static_cast<int>(blocks.size())))];
      if (pick && NextToHole(*pick)) Exchange(*pick);
    }
  }
  // Whenever the blocks stand in order, also on a board the level marks solved already:
  // its event is what opens the way on, and nothing else would run it.
  if (!fired_ && CheckBlocks()) Solve();
}

void Puzzle::MovePuzzle(PuzzleBlock& block) {
  if (activated) return;
  if (NextToHole(block)) Exchange(block);
  if (CheckBlocks()) Solve();
}

void Puzzle::LoadState() {
  // The board is the one the player left: a shuffle at start would lose it.
  randomize = false;
  if (!fired_ && CheckBlocks()) Solve();
}

CRYPT_REGISTER_TYPE(Puzzle) {
  t.Field("emptyPuzzle", &Puzzle::emptyPuzzle).Required();
  t.Field("blocks", &Puzzle::blocks);
  t.Field("SolvedEvent", &Puzzle::SolvedEvent);
  t.Field("randomize", &Puzzle::randomize);
  t.Field("activated", &Puzzle::activated);
  t.Method("LoadState", &Puzzle::LoadState);
  t.Rule([](const Puzzle& p, engine::LintReport& r) {
    if (!p.emptyPuzzle) return;  // reported as a required field
    if (const std::string why = WhyUnsolvable(p); !why.empty()) r.Add("blocks", why);
  });
}

}  // namespace game
