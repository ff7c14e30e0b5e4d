#pragma once
// A sliding-block puzzle: blocks and one empty cell on a board. Using a block next to the
// hole slides it there; when every block stands on its own cell the solved event fires,
// once, and the board locks. Cells are only where the objects stand: two are neighbours
// when their local positions (under one common parent) are close enough.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Event.h"
#include "game/world/PuzzleBlock.h"

namespace game {

class Puzzle : public engine::Component {
 public:
  engine::Ref<PuzzleBlock> emptyPuzzle;
  // Ordered by home cell: blocks[i] is home when its ID is i.
  std::vector<engine::Ref<PuzzleBlock>> blocks;
  engine::Event SolvedEvent;
  // Shuffle at level start.
  bool randomize = false;
  // Solved: nothing moves. A board the level marks solved and lays out in order still
  // fires its event once, at start.
  bool activated = false;

  void Start() override;

  void MovePuzzle(PuzzleBlock& block);
  bool CheckBlocks() const;
  // Settles a board whose pieces a restore has put back: it is not shuffled at start, and
  // if it stands solved its event fires now, unless it fired already. So a board saved
  // solved opens what it opens again, once, whichever start step runs first.
  void LoadState();

  // Whether two cells are neighbours: their squared local distance, summed in single
  // precision, is below 0.1. Orthogonal cells at spacing s pass and diagonal ones fail
  // when s lies between about 0.224 and 0.316.
  static bool Neighbours(const engine::Transform& a, const engine::Transform& b);

 private:
  bool NextToHole(const PuzzleBlock& block) const;
  void Exchange(PuzzleBlock& block);
  void Solve();

  // The event has run in this level's life: a restore and the start step may both find
  // the board in order, and it opens what it opens once.
  bool fired_ = false;
};

}  // namespace game
