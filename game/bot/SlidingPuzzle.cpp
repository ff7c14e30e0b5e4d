#include "game/bot/SlidingPuzzle.h"

#include <cstdint>
#include <unordered_map>

namespace game::bot {

namespace {

// An arrangement packed four bits a cell: the block on it, or the hole's number (blocks).
using Packed = uint64_t;

constexpr size_t kMaxCells = 9;

int Cell(Packed p, int c) { return static_cast<int>((p >> (4 * c)) & 0xF); }
Packed Put(Packed p, int c, int v) {
  const Packed mask = Packed{0xF} << (4 * c);
  return (p & ~mask) | (Packed(v) << (4 * c));
}

}  // namespace

std::optional<std::vector<int>> Solve(const SlidingBoard& board) {
  const size_t cells = board.neighbours.size();
  const int blocks = static_cast<int>(board.at.size());
  if (cells > kMaxCells || static_cast<size_t>(blocks) + 1 != cells) return std::nullopt;
  const int hole = blocks;
  std::vector<bool> taken(cells, false);
  Packed start = 0;
  for (size_t c = 0; c < cells; ++c) start = Put(start, static_cast<int>(c), hole);
  for (int b = 0; b < blocks; ++b) {
    const int c = board.at[static_cast<size_t>(b)];
    if (c < 0 || static_cast<size_t>(c) >= cells || taken[static_cast<size_t>(c)]) return std::nullopt;
    taken[static_cast<size_t>(c)] = true;
    start = Put(start, c, b);
  }
  for (const auto& list : board.neighbours)
    for (int n : list)
      if (n < 0 || static_cast<size_t>(n) >= cells) return std::nullopt;
  Packed goal = 0;
  for (int c = 0; c < blocks; ++c) goal = Put(goal, c, c);
  goal = Put(goal, blocks, hole);
  // Home is block b on cell b and the hole on the one cell left over.
  if (start == goal) return std::vector<int>{};

  // Each arrangement remembers the one it came from and the block pressed to leave it.
  struct Step {
    Packed from;
    int8_t pressed;
  };
  std::unordered_map<Packed, Step> seen;
  seen.reserve(200000);
  seen.emplace(start, Step{start, -1});
  std::vector<Packed> frontier{start};
  std::vector<Packed> next;
  while (!frontier.empty()) {
    next.clear();
    for (Packed p : frontier) {
      int empty = 0;
      while (Cell(p, empty) != hole) ++empty;
      for (int n : board.neighbours[static_cast<size_t>(empty)]) {
        const int block = Cell(p, n);
        const Packed q = Put(Put(p, empty, block), n, hole);
        if (!seen.emplace(q, Step{p, static_cast<int8_t>(block)}).second) continue;
        if (q == goal) {
          std::vector<int> presses;
          for (Packed at = q; at != start; at = seen.at(at).from) presses.push_back(seen.at(at).pressed);
          return std::vector<int>(presses.rbegin(), presses.rend());
        }
        next.push_back(q);
      }
    }
    frontier.swap(next);
  }
  return std::nullopt;
}

}  // namespace game::bot
