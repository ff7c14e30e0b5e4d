/*
 * Hands a use of the block to its puzzle, which decides whether the block may slide; without a
 * puzzle it reports a level fault.
 */
#include "game/world/PuzzleBlock.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/common/LevelFault.h"
#include "game/world/Puzzle.h"

namespace game {

void PuzzleBlock::PuzzleMoveBlock() {
  if (puzzle) puzzle->MovePuzzle(*this);
  else ReportLevelFault(*this, "puzzle is not set; the block cannot move");
}

CRYPT_REGISTER_TYPE(PuzzleBlock) {
  t.Field("puzzle", &PuzzleBlock::puzzle).Required();
  t.Field("ID", &PuzzleBlock::ID);
  t.Method("PuzzleMoveBlock", &PuzzleBlock::PuzzleMoveBlock);
}

}  // namespace game
