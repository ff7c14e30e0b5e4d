// The sliding puzzle on boards built in code: which blocks move, the solved event firing
// once, the shuffle, and the lint rule for boards that cannot be solved.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/world/Puzzle.h"
#include "tests/core/TestWorld.h"

namespace game {
namespace {

// A board of `side` x `side` cells at `spacing`, hole home in the last cell. `layout[k]` is
// the cell the piece with home k stands on (the hole is the last piece).
struct Board {
  engine::testing::TestWorld world;
  Puzzle* puzzle = nullptr;
  std::vector<PuzzleBlock*> pieces;
  engine::GameObject* opened = nullptr;

  Board(int side, float spacing, std::vector<int> layout, bool randomize = false) {
    auto& scene = world->activeScene();
    auto& board = scene.CreateObject("board");
    board.transform().SetPosition({3, 1, 2});
    opened = &scene.CreateObject("opened");
    puzzle = &board.AddComponent<Puzzle>();
    puzzle->randomize = randomize;
    for (size_t home = 0; home < layout.size(); ++home) {
      auto& obj = scene.CreateObject("piece" + std::to_string(home), &board.transform());
      const int cell = layout[home];
      obj.transform().SetLocalPosition({spacing * static_cast<float>(cell % side),
                                        -spacing * static_cast<float>(cell / side), 0});
      auto& piece = obj.AddComponent<PuzzleBlock>();
      piece.ID = cell;
      piece.puzzle = engine::Ref<Puzzle>(puzzle);
      pieces.push_back(&piece);
      if (home + 1 < layout.size()) puzzle->blocks.emplace_back(&piece);
    }
    if (!pieces.empty()) puzzle->emptyPuzzle = engine::Ref<PuzzleBlock>(pieces.back());
    // The solved event switches `opened` off, so that each firing shows in the trace.
    opened->SetTraced(true);
    puzzle->SolvedEvent.Add({{}, engine::Ref<engine::GameObject>(opened), "SetActive", engine::Value(false)});
  }
  void Start() { world.Steps(1); }
  // How many times the event switched `opened` off (it is switched back on in between).
  int Fired() {
    int n = 0;
    for (const auto& l : world->trace().Of("active")) n += l["active"] == false;
    return n;
  }
  void Use(size_t home) {
    opened->SetActive(true);
    pieces[home]->PuzzleMoveBlock();
  }
  std::vector<std::string> Lint() {
    engine::LintReport report;
    engine::TypeRegistry::Get().Of(*puzzle)->Lint(*puzzle, report);
    std::vector<std::string> out;
    for (const auto& issue : report.issues()) out.push_back(issue.message);
    return out;
  }
};

TEST(Puzzle, AnEmptyBoardIsSolvedAtStart) {
  Board b(3, 0.25f, {});
  b.puzzle->emptyPuzzle = engine::Ref<PuzzleBlock>(&b.world->activeScene().CreateObject("hole").AddComponent<PuzzleBlock>());
  b.Start();
  EXPECT_TRUE(b.puzzle->activated);
  EXPECT_EQ(b.Fired(), 1);
}

TEST(Puzzle, ASolvedBoardIsNotShuffledAndFiresAtStart) {
  Board b(3, 0.25f, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true);
  b.Start();
  EXPECT_TRUE(b.puzzle->activated);
  EXPECT_EQ(b.Fired(), 1);
  for (size_t home = 0; home < b.pieces.size(); ++home) EXPECT_EQ(b.pieces[home]->ID, static_cast<int>(home));
}

TEST(Puzzle, ABoardMarkedSolvedFiresAtStartOnlyIfItIsInOrder) {
  // Marked solved by the level: nothing moves, but a board in order still opens its way,
  // once; one out of order never does.
  Board solved(3, 0.25f, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  solved.puzzle->activated = true;
  solved.Start();
  EXPECT_EQ(solved.Fired(), 1);
  solved.puzzle->LoadState();
  solved.Use(7);
  EXPECT_EQ(solved.Fired(), 1);

  Board unsolved(3, 0.25f, {0, 1, 2, 3, 4, 5, 6, 8, 7});
  unsolved.puzzle->activated = true;
  unsolved.Start();
  unsolved.Use(7);
  EXPECT_EQ(unsolved.pieces[7]->ID, 8) << "a board marked solved is locked";
  EXPECT_EQ(unsolved.Fired(), 0);
}

TEST(Puzzle, OnlyOrthogonalNeighboursOfTheHoleMove) {
  // The hole in the centre (cell 4) of a board at 0.25, block 4 in the corner it left:
  // orthogonal neighbours at 0.0625, diagonal ones at 0.125.
  struct Case {
    size_t home;
    bool moves;
  };
  for (const Case c : {Case{1, true}, {3, true}, {5, true}, {7, true}, {0, false}, {2, false}, {6, false}, {4, false}}) {
    Board b(3, 0.25f, {0, 1, 2, 3, 8, 5, 6, 7, 4});
    b.Start();
    const engine::Vec3 was = b.pieces[c.home]->transform().position();
    b.Use(c.home);
    EXPECT_EQ(b.pieces[c.home]->ID == 4, c.moves) << "block " << c.home;
    EXPECT_EQ(b.pieces[c.home]->transform().position() != was, c.moves) << "block " << c.home;
  }
}

TEST(Puzzle, TheEventFiresOnceAndThenTheBoardIsLocked) {
  Board b(3, 0.25f, {0, 1, 2, 3, 4, 5, 6, 8, 7});  // block 7 beside its home, the hole on it
  b.Start();
  EXPECT_FALSE(b.puzzle->activated);
  b.Use(7);
  EXPECT_TRUE(b.puzzle->activated);
  EXPECT_EQ(b.Fired(), 1);
  b.Use(7);
  b.Use(5);
  EXPECT_EQ(b.pieces[7]->ID, 7) << "nothing moves once solved";
  EXPECT_EQ(b.pieces[5]->ID, 5);
  EXPECT_EQ(b.Fired(), 1);
}

TEST(Puzzle, TheShuffleOnlySlides) {
  Board b(3, 0.25f, {0, 1, 2, 3, 4, 5, 6, 8, 7}, true);
  b.Start();
  EXPECT_TRUE(b.Lint().empty()) << "a shuffled board can still be solved";
  std::vector<bool> taken(9, false);
  for (const PuzzleBlock* p : b.pieces) taken[static_cast<size_t>(p->ID)] = true;
  EXPECT_EQ(std::count(taken.begin(), taken.end(), true), 9);
  for (const PuzzleBlock* p : b.pieces) {
    const engine::Vec3 local = p->transform().localPosition();
    EXPECT_NEAR(local.x, 0.25f * static_cast<float>(p->ID % 3), 1e-5f) << "each piece stands on its cell";
  }
}

TEST(Puzzle, LintFindsBoardsThatCannotBeSolved) {
  struct Case {
    std::vector<int> layout;
    bool solvable;
  };
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
      {{0, 1, 2, 3, 4, 8, 6, 7, 5}, true},   // one slide away
      {{0, 1, 2, 3, 8, 5, 6, 7, 4}, false},  // a diagonal slide away
      {{1, 0, 2, 3, 4, 5, 6, 7, 8}, false},  // two blocks swapped
      {{0, 1, 2, 3, 4, 5, 6, 8, 7}, true},
      {{0, 1, 2, 3, 4, 5, 7, 6, 8}, false},
      {{1, 0, 2, 3}, false},                 // 2x2: two blocks swapped
      {{1, 3, 0, 2}, true},                  // 2x2: the blocks turned round the hole
  };
  for (const Case& c : cases) {
    Board b(c.layout.size() == 4 ? 2 : 3, 0.25f, c.layout);
    EXPECT_EQ(b.Lint().empty(), c.solvable) << ::testing::PrintToString(c.layout);
  }
  Board far(3, 0.4f, {0, 1, 2, 3, 8, 5, 6, 7, 4});
  EXPECT_FALSE(far.Lint().empty()) << "cells too far apart for any slide";
}

}  // namespace
}  // namespace game
