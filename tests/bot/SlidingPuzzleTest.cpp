// The solver on boards a player meets: solved already, one press away, the hardest 3x3
// arrangement (31 presses), and the half of the arrangements no sliding reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "game/bot/SlidingPuzzle.h"

namespace {

using game::bot::SlidingBoard;
using game::bot::Solve;

// A 3x3 board, cells numbered row by row; `rows` names the block on each cell, -1 the hole.
SlidingBoard Grid(const std::vector<int>& rows) {
  SlidingBoard board;
  board.neighbours.resize(9);
  for (int c = 0; c < 9; ++c) {
    const int x = c % 3, y = c / 3;
    if (x > 0) board.neighbours[c].push_back(c - 1);
    if (x < 2) board.neighbours[c].push_back(c + 1);
    if (y > 0) board.neighbours[c].push_back(c - 3);
    if (y < 2) board.neighbours[c].push_back(c + 3);
  }
  board.at.assign(8, -1);
  for (int c = 0; c < 9; ++c)
    if (rows[c] >= 0) board.at[rows[c]] = c;
  return board;
}

// Plays the presses as the game does: a pressed block next to the hole takes its cell.
bool Solves(SlidingBoard board, const std::vector<int>& presses) {
  std::vector<int> taken(9, 0);
  for (int c : board.at) taken[c] = 1;
  int hole = static_cast<int>(std::find(taken.begin(), taken.end(), 0) - taken.begin());
  for (int block : presses) {
    const int from = board.at[block];
    const auto& next = board.neighbours[from];
    if (std::find(next.begin(), next.end(), hole) == next.end()) return false;
    board.at[block] = hole;
    hole = from;
  }
  for (int b = 0; b < 8; ++b)
    if (board.at[b] != b) return false;
  return true;
}

struct Case {
  const char* name;
  std::vector<int> rows;
  std::optional<size_t> presses;  // none: refused
};

TEST(SlidingPuzzle, SolvesInTheFewestPressesOrRefuses) {
  const Case cases[] = {
      {"solved", {0, 1, 2, 3, 4, 5, 6, 7, -1}, 0},
      {"one press", {0, 1, 2, 3, 4, 5, 6, -1, 7}, 1},
      {"hole in the middle", {0, 1, 2, 3, -1, 5, 6, 4, 7}, 2},
      {"hardest", {7, 5, 6, 1, 4, 3, 2, -1, 0}, 31},
      {"two blocks swapped", {1, 0, 2, 3, 4, 5, 6, 7, -1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SlidingBoard board = Grid(c.rows);
    const auto presses = Solve(board);
    ASSERT_EQ(presses.has_value(), c.presses.has_value());
    if (!presses) continue;
    EXPECT_EQ(presses->size(), *c.presses);
    EXPECT_TRUE(Solves(board, *presses));
  }
}

TEST(SlidingPuzzle, RefusesBoardsItCannotRead) {
  SlidingBoard twoOnOneCell = Grid({0, 1, 2, 3, 4, 5, 6, 7, -1});
  twoOnOneCell.at[1] = 0;
  EXPECT_FALSE(Solve(twoOnOneCell));
  SlidingBoard offTheBoard = Grid({0, 1, 2, 3, 4, 5, 6, 7, -1});
  offTheBoard.at[7] = 9;
  EXPECT_FALSE(Solve(offTheBoard));
  SlidingBoard tooBig;
  tooBig.neighbours.resize(16);
  tooBig.at.resize(15);
  for (int b = 0; b < 15; ++b) tooBig.at[b] = b;
  EXPECT_FALSE(Solve(tooBig));
}

}  // namespace
