#pragma once
// One block of a sliding puzzle, or the puzzle's empty cell. `ID` is the number of the
// cell it stands on now; a move exchanges the numbers along with the places.
#include "engine/core/Component.h"

namespace game {

class Puzzle;

class PuzzleBlock : public engine::Component {
 public:
  engine::Ref<Puzzle> puzzle;
  int ID = 0;

  // Bound to the block's interaction: using a block slides it into the hole if it can.
  void PuzzleMoveBlock();
};

}  // namespace game
