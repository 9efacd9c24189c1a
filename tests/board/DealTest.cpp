// The deal: filling a level's cells, the first board of a level (a move and no ready run
// within a hundred fills) and the new set of pieces after no more moves.
#include <algorithm>
#include <set>

#include "BoardTestSupport.h"
#include "board/Cell.h"
#include "board/Deal.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {

constexpr int W = gemtype::Wildcard;
constexpr int Bonus = 30;

// Levels drawn in the shared alphabet: '.' not part of the level, '?' a random piece, the
// piece letters for fixed pieces, '$' a bonus item, 'o' a cell without a fill; `marks`
// marks locked cells with '#'. The chance table holds `kinds` (by default 1, 2, 3 and
// the wildcard, at indexes 0 to 3).
class DealTest : public boardtest::BoardFixture {
  protected:
    void Level(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {},
               const std::vector<int>& kinds = {1, 2, 3, W}) {
        Grid.GemList.ClearAll();
        Grid.Clear();
        Grid.CentreOff();
        Grid.CreateCells();
        Grid.levelheight = int(rows.size());
        Grid.levelwidth = int(rows[0].size());
        for (int y = 0; y < Grid.levelheight; ++y)
            for (int x = 0; x < Grid.levelwidth; ++x) {
                const char c = rows[std::size_t(y)][std::size_t(x)];
                TCell* cell = Grid.Cells(x, y);
                cell->active = testsupport::PartOfLevel(c);
                cell->GemLocked = testsupport::MarksOf(testsupport::LetterAt(marks, x, y)).locked;
                const bool bonus = testsupport::BonusItem(c);
                cell->GemFillType =
                    testsupport::RandomPiece(c) || bonus ? gemtype::Random : testsupport::TypeOf(c);
                if (bonus) cell->bonus = Bonus;
            }
        Grid.FillCellArray();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            Grid.GemChanceArray[i] = kinds[i];
        Grid.GemChanceArraySize = int(kinds.size());
    }
    int TypeAt(int x, int y) { return Grid.Cells(x, y)->Gem ? Grid.Cells(x, y)->Gem->GemType : 0; }
    // The board as dealt holds a move and no ready run (the marks of the check are cleared).
    bool Playable() {
        Grid.CheckMatches({.CountCombo = false});
        const bool ready = Grid.TotalMatches != 0;
        Grid.ClearMatches();
        return Grid.NoMoreMoves(0) == 0 && !ready;
    }
};

// --- one fill ---

struct FillCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int> draws; // chance-table indexes the random source hands out
    int x, y, expected;     // the random cell and the kind it must get
};

TEST_F(DealTest, RandomCellsRedrawWhatWouldMakeAReadyRun) {
    const FillCase cases[] = {
        {"a third like piece across", {"aa?"}, {0, 1}, 2, 0, 2},
        {"a wildcard after two like pieces", {"aa?"}, {3, 2}, 2, 0, 3},
        {"two wildcards side by side", {"W?"}, {3, 0}, 1, 0, 1},
        {"a wildcard continues the run", {"aW?"}, {0, 1}, 2, 0, 2},
        {"a wildcard before a new kind counts for it", {"Wb?"}, {1, 0}, 2, 0, 1},
        {"a different kind starts a new run", {"ab?"}, {0}, 2, 0, 1},
        {"a cell outside the level breaks the run", {"aa.?"}, {0}, 3, 0, 1},
        {"a cell without a fill breaks the run", {"aao?"}, {0}, 3, 0, 1},
        {"a bonus item breaks the run", {"aa$?"}, {0}, 3, 0, 1},
        {"a third like piece down", {"a", "a", "?"}, {0, 1}, 0, 2, 2},
        {"a wildcard above a like piece", {"W", "a", "?"}, {0, 1}, 0, 2, 2},
        {"a like piece above a wildcard, and no wildcard under one", {"a", "W", "?"}, {0, 3, 1}, 0, 2, 2},
        {"a wildcard under two like pieces", {"b", "b", "?"}, {3, 0}, 0, 2, 1},
        {"a wildcard two rows under a wildcard", {"W", "b", "?"}, {3, 0}, 0, 2, 1},
        {"one like piece above is no run", {"a", "?"}, {0}, 0, 1, 1},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        Level(c.rows);
        random.ranges.assign(c.draws.begin(), c.draws.end());
        ASSERT_TRUE(FillGrid(Grid, random));
        EXPECT_EQ(TypeAt(c.x, c.y), c.expected);
        EXPECT_TRUE(random.ranges.empty()) << "draws left: " << random.ranges.size();
    }
}

TEST_F(DealTest, FixedPiecesBonusItemsAndLocksArePlacedAsGiven) {
    Level({"aaa$", "Wo.b"}, {"#...", "#..."});
    ASSERT_TRUE(FillGrid(Grid, random));
    EXPECT_EQ(TypeAt(0, 0), 1);
    EXPECT_EQ(TypeAt(1, 0), 1);
    EXPECT_EQ(TypeAt(2, 0), 1); // a run of fixed pieces too: the deal's check finds it
    EXPECT_EQ(TypeAt(3, 0), Bonus);
    EXPECT_EQ(TypeAt(0, 1), W);
    EXPECT_EQ(TypeAt(1, 1), 0); // no fill
    EXPECT_EQ(TypeAt(2, 1), 0); // not part of the level
    EXPECT_EQ(TypeAt(3, 1), 2);
    EXPECT_EQ(Grid.Cells(0, 0)->Gem->Locked, 1);
    EXPECT_EQ(Grid.Cells(1, 0)->Gem->Locked, 0);
    EXPECT_EQ(Grid.Cells(0, 1)->Gem->Locked, 1);
    EXPECT_EQ(Grid.Cells(0, 1)->Gem->Rotation, 0.0f); // a locked wildcard stands upright
    EXPECT_EQ(Grid.GemList.Count(), 6);
    for (const TGemPtr& g : Grid.GemList.Pieces())
        EXPECT_EQ(Grid.Cells(g->gx, g->gy)->Gem, g);
}

TEST_F(DealTest, AFillReplacesTheWholePieceList) {
    Level({"????", "????"});
    ASSERT_TRUE(FillGrid(Grid, random));
    const std::vector<TGemPtr> first = Grid.GemList.Pieces();
    ASSERT_TRUE(FillGrid(Grid, random));
    EXPECT_EQ(Grid.GemList.Count(), 8);
    for (const TGemPtr& g : first)
        EXPECT_FALSE(Grid.GemList.Contains(g));
}

TEST_F(DealTest, AFillDrawsFromItsOwnRandomSource) {
    Level({"???"});
    // The board's installed source is left alone: every draw comes from the one handed in.
    testsupport::TTestRandom own;
    own.ranges = {1, 2, 0};
    ASSERT_TRUE(FillGrid(Grid, own));
    EXPECT_EQ(TypeAt(0, 0), 2);
    EXPECT_EQ(TypeAt(1, 0), 3);
    EXPECT_EQ(TypeAt(2, 0), 1);
    EXPECT_EQ(own.RangeCalls, 3);
    EXPECT_EQ(random.RangeCalls, 0);
}

// --- the level's first board ---

TEST_F(DealTest, ADealtBoardHasAMoveAndNoReadyRun) {
    random = testsupport::TTestRandom(testsupport::TTestRandom::AllSeeded);
    Level({"?????", "?????", "?????", "?????", "?????"});
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        random.Seed(seed);
        const TDeal deal = DealLevel(Grid, random);
        ASSERT_TRUE(deal.Playable);
        EXPECT_GE(deal.Fills, 1);
        EXPECT_LE(deal.Fills, board::DealAttempts);
        EXPECT_EQ(Grid.GemList.Count(), 25);
        EXPECT_TRUE(Playable());
    }
}

TEST_F(DealTest, ABoardWithoutAMoveOrWithAReadyRunIsDealtAgain) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<int> draws; // the random cell's kind in the first fill, then the second
    };
    const Case cases[] = {
        // "caba" has no move; "aaba" has one.
        {"no move", {"?aba"}, {2, 0}},
        // "aaa" over "abc" holds a run; "baa" over "abc" does not, and has a move.
        {"a ready run", {"?aa", "abc"}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(c.rows, {}, {1, 2, 3});
        random.ranges.assign(c.draws.begin(), c.draws.end());
        const TDeal deal = DealLevel(Grid, random);
        EXPECT_TRUE(deal.Playable);
        EXPECT_EQ(deal.Fills, 2);
        EXPECT_EQ(TypeAt(0, 0), c.draws.back() + 1);
        EXPECT_TRUE(Playable());
    }
}

TEST_F(DealTest, ALevelWithoutAPlayableBoardIsGivenUpAfterAHundredFills) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"its fixed pieces make a run", {"aaa", "???", "???"}},
        {"no move can form on two cells", {"??"}},
        {"its fixed pieces leave no move", {"ab", "ca"}},
    };
    random = testsupport::TTestRandom(testsupport::TTestRandom::AllSeeded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(c.rows);
        const TDeal deal = DealLevel(Grid, random);
        EXPECT_FALSE(deal.Playable);
        EXPECT_EQ(deal.Fills, board::DealAttempts);
    }
}

TEST_F(DealTest, ALevelWithFewerThanThreeKindsIsNotFilledAtAll) {
    // Some random cell could take no kind: the fill would redraw for ever.
    Level({"????", "????", "????"}, {}, {1, 2, W});
    EXPECT_FALSE(FillGrid(Grid, random));
    EXPECT_EQ(Grid.GemList.Count(), 0);
    const TDeal deal = DealLevel(Grid, random);
    EXPECT_FALSE(deal.Playable);
    EXPECT_EQ(deal.Fills, 1);
    EXPECT_EQ(random.RangeCalls, 0);
    // Fixed pieces alone need no kinds to draw from.
    Level({"ab", "ba"}, {}, {1, 2});
    EXPECT_TRUE(FillGrid(Grid, random));
    EXPECT_EQ(Grid.GemList.Count(), 4);
}

// --- a new set of pieces ---

TEST_F(DealTest, ARefillIsDealtAgainUntilItHasAMoveAndGivenUpWhenItNeverHasOne) {
    random = testsupport::TTestRandom(testsupport::TTestRandom::AllSeeded);
    Level({"?????", "?????", "?????", "?????", "?????"});
    ASSERT_TRUE(DealLevel(Grid, random).Playable);
    Grid.RecordGrid();
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        random.Seed(seed);
        ASSERT_TRUE(RefillWithMove(Grid));
        EXPECT_EQ(Grid.NoMoreMoves(0), 0);
        EXPECT_EQ(Grid.GemList.Count(), 25);
    }
    // Only two cells are dealt again: no run can ever form.
    for (auto& column : Grid.RecordedGrid)
        std::fill(std::begin(column), std::end(column), 0);
    Grid.RecordedGrid[0][0] = Grid.RecordedGrid[1][0] = 1;
    EXPECT_FALSE(RefillWithMove(Grid));
}

} // namespace
