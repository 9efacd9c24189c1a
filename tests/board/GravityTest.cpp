// Falls, slides, new pieces, matching on landing and the fresh-start refill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GemFixture.h"

namespace {

// Runs the board's gravity by hand, a tick at a time, and checks where pieces end up. Level lays
// out a still board, the tests change counters or flags on it, then DropGems, Tick or Settle moves
// the pieces. Picture turns the result into letters that can be compared with the expected rows,
// and Tags counts the claims falling pieces still hold on cells. State shared through the fixture,
// such as Grid, host and the rnd queue, has to be set after Level where Level resets it.
struct GravityTest : gems_test::GemFixture {
    void Level(const std::vector<std::string>& rows, const std::vector<std::string>& locks = {}) {
        Board(rows, locks);
        Grid.FillCellArray();
        Grid.CalcTopRowY();
        // Refill is off and no slide delay is pending, so only the pieces in the drawing move. A
        // test that needs either one sets it after this call.
        Grid.MakeNewGems = 0;
        Grid.FallCounter = 0.0f;
    }
    // One tick of the pieces and of gravity.
    void Tick() {
        Grid.GemList.Manage();
        Grid.DropGems();
    }
    // Ticks until nothing falls or explodes (at most `limit` ticks); the ticks taken.
    int Settle(int limit = 2000) {
        for (int t = 0; t < limit; ++t) {
            // Rest needs three things at once: nothing falling, nothing exploding and the fall
            // counter run out, since slides can still start once it has. The result counts from 0,
            // and reaching the limit is not itself a failure, so callers compare the picture
            // afterwards.
            const int exploding = Grid.GemList.Manage();
            Grid.DropGems();
            if (Grid.Stationary && !exploding && Grid.FallCounter <= 0.0f) return t;
        }
        return limit;
    }
    int Tags() {
        int n = 0;
        for (int i = 0; i < Grid.ActiveCellCount; ++i)
            n += Grid.ActiveCells[std::size_t(i)]->TaggedBy != nullptr;
        return n;
    }
    // The board as letters: the type of each resting piece, 'o' for none.
    std::vector<std::string> Picture() {
        std::vector<std::string> out;
        for (int y = 0; y < Grid.levelheight; ++y) {
            std::string row;
            for (int x = 0; x < Grid.levelwidth; ++x) {
                const TGemPtr g = At(x, y);
                // The order matters: the null test must precede the calls on g, and bugs are
                // picked out before the letter is computed from the type. Type 1 gives 'a', type 2
                // gives 'b'.
                row += !Grid.Cells(x, y)->active ? '.'
                       : g == nullptr            ? 'o'
                       : g->IsExploding()        ? '*'
                       : g->IsBug()              ? 'V'
                                                 : char('a' + g->GemType - 1);
            }
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(GravityTest, APieceFallsThroughSeveralCellsClaimingOneAhead) {
    Level({"a", "o", "o", "o", "b"});
    const TGemPtr a = At(0, 0);
    Grid.DropGems();
    EXPECT_EQ(At(0, 0), nullptr) << "the falling piece leaves its cell";
    for (int t = 0; t < 400 && a->dy > 0.0f; ++t) {
        ASSERT_EQ(Tags(), 1) << t;
        // The claim is one row ahead of the piece: in row 0 it holds row 1, in row 2 it holds row
        // 3. In row 3 it keeps row 3, because 'b' fills row 4.
        ASSERT_EQ(a->tagy, std::min(a->gy + 1, 3)) << t;
        Grid.DropGems();
    }
    EXPECT_EQ(Picture(), (std::vector<std::string>{"o", "o", "o", "a", "b"}));
    EXPECT_EQ(At(0, 3), a);
    EXPECT_EQ(a->y, float(Grid.GridRowToScreenY(3) + 24)) << "placed at the cell's centre";
    EXPECT_EQ(a->dy, 0.0f);
    EXPECT_EQ(Tags(), 0);
    EXPECT_LE(a->dy, 2.5f);
}

TEST_F(GravityTest, FallsAccelerateUpToTheirTopSpeed) {
    Level({"a", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o"});
    const TGemPtr a = At(0, 0);
    float top = 0.0f;
    // The speed is still zero before the first drop, so t == 0 lets the loop begin.
    for (int t = 0; t < 300 && (t == 0 || a->dy > 0.0f); ++t) {
        Grid.DropGems();
        top = std::max(top, a->dy);
    }
    EXPECT_FLOAT_EQ(top, 2.5f);
    EXPECT_EQ(At(0, 11), a);
}

TEST_F(GravityTest, APieceCatchingUpWithTheOneBelowIsSlowedAndKeptACellAbove) {
    Level({"a", "b", "o", "o", "o", "o"});
    const TGemPtr upper = At(0, 0), lower = At(0, 1);
    // Both falls are started by hand, the lower one first, and each piece claims the cell below
    // its own. The upper one therefore claims the cell the lower is leaving.
    Grid.DropSingleGem(lower, 0, 1, 0);
    Grid.Cells(0, 2)->Tag(lower);
    Grid.DropSingleGem(upper, 0, 0, 0);
    Grid.Cells(0, 1)->Tag(upper);
    upper->dy = 2.5f;
    Grid.FallCounter = 1000.0f; // no other drop starts
    Grid.DropGems();
    EXPECT_FLOAT_EQ(upper->dy, 0.05f);
    for (int t = 0; t < 400 && (upper->dy > 0.0f || lower->dy > 0.0f); ++t) {
        // A cell is 48 units high; the small allowance absorbs float rounding.
        ASSERT_GE(lower->y - upper->y, 48.0f - 0.001f) << t;
        Grid.DropGems();
    }
    EXPECT_EQ(Picture(), (std::vector<std::string>{"o", "o", "o", "o", "a", "b"}));
}

TEST_F(GravityTest, GravityWaitsWhileLevelPlayHoldsTheBoard) {
    Level({"a", "o"});
    // Each hold is set alone and released before the next, so every 0 returned comes from one
    // cause.
    host.noMoreMoves = true;
    EXPECT_EQ(Grid.DropGems(), 0);
    host.noMoreMoves = false;
    Grid.GameMode = 1;
    EXPECT_EQ(Grid.DropGems(), 0);
    Grid.GameMode = 0;
    Grid.DropGemsFlag = 0;
    EXPECT_EQ(Grid.DropGems(), 0);
    EXPECT_EQ(At(0, 0)->dy, 0.0f);
    Grid.DropGemsFlag = 1;
    EXPECT_EQ(Grid.DropGems(), 1);
    EXPECT_EQ(At(0, 0), nullptr) << "the drop starts once the board is free again";
}

TEST_F(GravityTest, ALandingMatchesOnlyWhenItsColumnHasSettled) {
    Level({"obo", "oao", "aoa"});
    const TGemPtr a = At(1, 1);
    const TGemPtr left = At(0, 2);
    bool sawLanding = false;
    for (int t = 0; t < 400; ++t) {
        Tick();
        // The first landing completes "aaa" in the bottom row, but 'b' is still falling and claims
        // the cell above, so the match has to wait.
        if (!sawLanding && At(1, 2) == a && a->dy == 0.0f) {
            sawLanding = true;
            EXPECT_FALSE(left->IsExploding()) << "more is still coming down onto the landing";
            EXPECT_NE(Grid.Cells(1, 1)->TaggedBy, nullptr);
        }
        if (left->IsExploding()) break;
    }
    EXPECT_TRUE(sawLanding);
    EXPECT_TRUE(left->IsExploding()) << "the last landing of the column matches";
    EXPECT_EQ(Grid.ComboTotal, 1);
    Settle();
    EXPECT_EQ(Grid.ComboTotal, 0);
    EXPECT_EQ(Grid.Tally.BiggestCombo, 1);
    EXPECT_EQ(Picture(), (std::vector<std::string>{"ooo", "ooo", "obo"}));
}

struct SlideCase {
    // Names the wrong behaviour the case would expose, not the expected one: "a draw above 50 does
    // not go left" expects the piece to go left.
    const char* fault;
    std::vector<std::string> board, locks;
    std::vector<int> ranges;
    std::vector<std::string> after;
};

TEST_F(GravityTest, RestingPiecesSlideDiagonallyIntoFreeCells) {
    // The middle piece has a hole beneath it, so it can only leave sideways. A draw of 70 sends it
    // left and 50 sends it right. With the left side locked, or claimed by the falling 'b', a draw
    // of 70 still ends on the right.
    const std::vector<SlideCase> cases = {
        {"a draw above 50 does not go left", {"oao", "o.o"}, {}, {70}, {"ooo", "a.o"}},
        {"a draw of 50 does not go right", {"oao", "o.o"}, {}, {50}, {"ooo", "o.a"}},
        {"a piece boxed in by a lock and a hole slides", {"oao", "o.o"}, {"#.#", "..."}, {}, {"oao", "o.o"}},
        {"one wall stops both slides", {"oao", "o.o"}, {"#..", "..."}, {70}, {"ooo", "o.a"}},
        {"a slide goes where a piece is coming down", {"bao", "o.o"}, {}, {70}, {"ooo", "b.a"}},
        {"a piece in the bottom row slides", {"o.o", "oao"}, {}, {70}, {"o.o", "oao"}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Level(c.board, c.locks);
        rnd.ranges.assign(c.ranges.begin(), c.ranges.end());
        Settle();
        EXPECT_EQ(Picture(), c.after);
        EXPECT_EQ(Tags(), 0);
        // All cases share one fixture, so the pieces are removed before the next board is laid
        // out.
        Grid.GemList.ClearAll();
    }
}

TEST_F(GravityTest, SlidesWaitUntilNoDropHasStartedForAWhile) {
    Level({"oao", "o.o"});
    // Set after Level, which zeroes it. The piece has a hole below, so a slide is the only move it
    // could make.
    Grid.FallCounter = 3.0f;
    Grid.DropGems();
    EXPECT_EQ(At(1, 0)->dy, 0.0f);
}

TEST_F(GravityTest, NewPiecesEnterAtTheEntryCellsWhileThePlayerIsAlive) {
    Level({".o", "oo"});
    // Level switched refill off. The entry cell is the topmost active cell of a column, hence row
    // 1 in column 0, where row 0 is a hole.
    Grid.MakeNewGems = 1;
    host.alive = false;
    Grid.DropGems();
    EXPECT_EQ(Grid.GemList.Count(), 0);
    host.alive = true;
    Grid.DropGems();
    ASSERT_EQ(Grid.GemList.Count(), 2) << "one per entry cell: (1,0) and (0,1)";
    for (const TGemPtr& g : Grid.GemList.Pieces()) {
        EXPECT_GT(g->dy, 0.0f);
        EXPECT_LT(g->y, float(Grid.GridRowToScreenY(g->tagy) + 24)) << "starts above its entry cell";
    }
    EXPECT_EQ(Grid.Cells(1, 0)->TaggedBy != nullptr, true);
    EXPECT_EQ(Grid.Cells(0, 1)->TaggedBy != nullptr, true);
    Settle();
    EXPECT_EQ(Picture(), (std::vector<std::string>{".a", "aa"}));
    EXPECT_EQ(Grid.GemList.Count(), 3);
}

TEST_F(GravityTest, ARefillRestoresTheRecordedCellsAndTheBugsWhileTheirGoalIsOpen) {
    Level({"ab", "Vo"}, {"#.", ".."});
    Grid.BugsTotal = 1;
    Grid.PossGemsCount = 0;
    Grid.RecordGrid();
    Grid.UnFill();
    EXPECT_EQ(Grid.GemList.Count(), 0);
    EXPECT_EQ(Grid.StoredBugsCount, 1);
    // The recorded cells are (0,0), (1,0) and (0,1), so index 1 puts the bug at (1,0). The cell
    // that was empty when recorded stays empty, and the lock at (0,0) comes back with its piece.
    rnd.ranges = {1}; // the second free recorded cell, row by row
    Grid.Refill();
    EXPECT_EQ(Picture(), (std::vector<std::string>{"aV", "ao"}));
    EXPECT_EQ(At(0, 0)->Locked, 1);
    EXPECT_EQ(Grid.StoredBugsCount, 0);

    Grid.BugsTotal = 0;
    Grid.RecordGrid();
    Grid.UnFill();
    Grid.Refill();
    EXPECT_EQ(Picture(), (std::vector<std::string>{"aa", "ao"})) << "no bugs come back after their goal";
}

TEST_F(GravityTest, StoredBugsBeyondTheRecordedCellsWaitForTheNextRefill) {
    Level({"ao", "oo"});
    Grid.RecordGrid();
    Grid.UnFill();
    Grid.BugsTotal = 5;
    // Filled in by hand after UnFill: three bugs for a single recorded cell. The first is placed
    // and the other two move to the front of the store, so the next UnFill makes 2 + 1 = 3.
    Grid.StoredBugsCount = 3;
    Grid.StoredBugsType[0] = gemtype::Vadoviraza;
    Grid.StoredBugsType[1] = gemtype::Razovuru;
    Grid.StoredBugsType[2] = gemtype::Rodovadi;
    Grid.Refill();
    EXPECT_EQ(At(0, 0)->GemType, gemtype::Vadoviraza);
    EXPECT_EQ(Grid.GemList.Count(), 1);
    ASSERT_EQ(Grid.StoredBugsCount, 2);
    EXPECT_EQ(Grid.StoredBugsType[0], gemtype::Razovuru);
    Grid.RecordGrid();
    Grid.UnFill();
    EXPECT_EQ(Grid.StoredBugsCount, 3) << "the waiting bugs stay, the one on the board joins them";
}

} // namespace
