#pragma once
// The sliding puzzle as the bot sees it: cells by number, which cells touch, and where
// each block stands. Solve finds the fewest presses that bring every block home, by a
// breadth-first search over the arrangements (9!/2 of them on a 3x3 board, instant).
#include <optional>
#include <utility>
#include <vector>

namespace game::bot {

struct SlidingBoard {
  // neighbours[c]: the cells a block on c can slide to when it is empty.
  std::vector<std::vector<int>> neighbours;
  // at[b]: the cell block b stands on; block b is home on cell b.
  std::vector<int> at;
};

// The blocks to press, in order; empty when already solved; none when no sequence of
// slides brings every block home (the wrong parity) or the board is larger than nine cells.
std::optional<std::vector<int>> Solve(const SlidingBoard& board);

}  // namespace game::bot
