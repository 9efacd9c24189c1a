// Runs found on text-drawn boards, their marks, bonus items, gunk and locks under
// runs, and the score of exploded pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GemFixture.h"

namespace {

using gems_test::GemFixture;

// Draws small boards as text, runs the match search over them and compares the marks, totals and
// score left in the grid with values worked out by hand. Level sets up the pieces and recounts
// locks and gunk; CheckMatches then marks the cells of the runs, and ProcessMatches turns the
// marks into explosions, opened locks, removed gunk, bonus items and score. Random draws come from
// queues in the fixture, so a test fills rnd.ints or rnd.ranges before the pass that uses them.
struct MatchingTest : GemFixture {
    void Level(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {}) {
        Board(rows, marks);
        // The loop below reads ActiveCells, so the array has to be filled from the new board
        // first.
        Grid.FillCellArray();
        // Both totals start from zero because the loop adds to them. Hard gunk is not counted
        // there, so a test that sets armour corrects IceTotal itself.
        Grid.Locked = 0;
        Grid.IceTotal = 0;
        for (int i = 0; i < Grid.ActiveCellCount; ++i) {
            Grid.Locked += Grid.ActiveCells[std::size_t(i)]->GemLocked;
            Grid.IceTotal += Grid.ActiveCells[std::size_t(i)]->ice;
        }
    }
    // The marks of the pass, one digit per cell.
    std::vector<std::string> Marks() {
        // A digit is 0 outside a run, 1 for a plain member and the run's length on the cell meant
        // for the bonus: 11410 is a run of four with its bonus in the third cell.
        std::vector<std::string> out;
        for (int y = 0; y < Grid.levelheight; ++y) {
            std::string row;
            for (int x = 0; x < Grid.levelwidth; ++x)
                row += char('0' + Grid.Cells(x, y)->match);
            out.push_back(row);
        }
        return out;
    }
};

// The text names the mistake that a failing case points to, not the behaviour expected, and
// SCOPED_TRACE prints it with the failure.
struct RunCase {
    const char* fault;
    std::vector<std::string> board;
    std::vector<int> uniforms; // bonus positions of runs of four, in order
    std::vector<std::string> marks;
    // total adds up the lengths of the runs, so a cell shared by two runs counts twice; forScore
    // is the number that the points per piece depend on.
    int total, forScore;
};

// Runs of five and more have their bonus at index (length - 1) / 2: 2 for five and six pieces, 3
// for seven. In ccWdd the wildcard belongs to ccW and to Wdd, so five cells give a total of 6.
// Where a row and a column cross, the length digit wins over a plain 1, whichever of the two runs
// it belongs to.
TEST_F(MatchingTest, RunsAreFoundAndMarkedAsTheRulesSay) {
    const std::vector<RunCase> cases = {
        {"a wildcard does not join a run", {"eeWeg"}, {2}, {"11410"}, 4, 4},
        {"the bonus of a run of four ignores the random position", {"eeWeg"}, {1}, {"14110"}, 4, 4},
        {"three wildcards before a blocker are no run, or the row goes on",
         {"WWWCWWW"},
         {},
         {"1110000"},
         3,
         3},
        {"a wildcard serves only one of two runs", {"ccWdd"}, {}, {"11111"}, 6, 6},
        {"two pieces on each side of a blocker make a run", {"aabaa"}, {}, {"00000"}, 0, 0},
        {"bonus items count as matchable", {"CCC"}, {}, {"000"}, 0, 0},
        {"a run of five has its bonus off centre", {"aaaaab"}, {}, {"115110"}, 5, 5},
        {"a run of seven has its bonus in the wrong cell", {"aaaaaaa"}, {}, {"1117111"}, 7, 7},
        {"a run of six has its bonus in the wrong cell", {"aaaaaa"}, {}, {"116111"}, 6, 6},
        {"columns are not scanned", {"ab", "ac", "ad"}, {}, {"10", "10", "10"}, 3, 3},
        {"a crossing cell is counted once", {"aaa", "aoo", "aoo"}, {}, {"111", "100", "100"}, 6, 6},
        {"the column's bonus does not overwrite the shared cell",
         {"oao", "oao", "aaa", "oao", "oao"},
         {},
         {"010", "010", "151", "010", "010"},
         8,
         8},
        {"an ordinary crossing cell overwrites the row's bonus",
         {"aaaaa", "ooaoo", "ooaoo"},
         {},
         {"11511", "00100", "00100"},
         8,
         8},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Level(c.board);
        // Replacing the queue drops any draw that the previous case left unused.
        rnd.ints.assign(c.uniforms.begin(), c.uniforms.end());
        Grid.CheckMatches();
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(Grid.TotalMatches, c.total);
        EXPECT_EQ(Grid.TotalMatchesForScore, c.forScore);
        Grid.ClearMatches();
        Grid.GemList.ClearAll();
    }
}

// The queued draw would put the bonus at index 1, but the place of the swapped piece wins, so the
// 4 stands at index 3.
TEST_F(MatchingTest, TheSwappedPieceTakesTheBonus) {
    Level({"eeeeb"});
    Grid.SwapDest = At(3, 0);
    rnd.ints = {1};
    Grid.CheckMatches();
    EXPECT_EQ(Marks(), std::vector<std::string>{"11140"});
    EXPECT_EQ(Grid.Match4sTotal, 1);
}

// The column of four a's is found, hence the total of 4, but it leaves Match4sTotal at 0, while a
// row of the same length raises it to 1.
TEST_F(MatchingTest, OnlyRowRunsOfFourCountForTheEditor) {
    Level({"ab", "ac", "ad", "ae"});
    Grid.CheckMatches();
    EXPECT_EQ(Grid.TotalMatches, 4);
    EXPECT_EQ(Grid.Match4sTotal, 0);
}

// A piece in the middle of a swap breaks a run unless the search is told to include it, so the
// same three pieces give 0 and then 3.
TEST_F(MatchingTest, SwappingPiecesMatchOnlyWhenAskedFor) {
    Level({"aaa"});
    At(1, 0)->Swapping = 1;
    Grid.CheckMatches();
    EXPECT_EQ(Grid.TotalMatches, 0);
    Grid.CheckMatches({.IncludeSwapping = true});
    EXPECT_EQ(Grid.TotalMatches, 3);
}

// The sub types in the run are gathered as bits and the result goes to the whole run. Sub types 1
// and 3 give 2 | 8 = 10, which the wildcard between them receives too.
TEST_F(MatchingTest, EveryPieceOfARunGetsTheMedicalBitsOfTheRun) {
    Level({"MWMb"});
    At(0, 0)->SubType = 1;
    At(2, 0)->SubType = 3;
    Grid.CheckMatches();
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(At(x, 0)->MedicalValue, (1 << 1) | (1 << 3)) << x;
    EXPECT_EQ(At(3, 0)->MedicalValue, 0);
}

TEST_F(MatchingTest, CombosCountRunsOnlyWhenAskedFor) {
    Level({"aaa", "bbb"});
    Grid.CheckMatches({.CountCombo = false});
    EXPECT_EQ(Grid.ComboTotal, 0);
    // Marks of the first pass are removed so that the second starts on an unmarked board and
    // counts the two rows afresh.
    Grid.ClearMatches();
    Grid.CheckMatches();
    EXPECT_EQ(Grid.ComboTotal, 2);
}

// A piece that is already shaking still belongs to the run and its total, but not to the number
// that sets the points: 3 against 2.
TEST_F(MatchingTest, AShakingRodovadiIsNotCountedInTheScoreTotal) {
    Level({"BBB"});
    At(1, 0)->VibrateCounter = 5.0f;
    Grid.CheckMatches();
    EXPECT_EQ(Grid.TotalMatches, 3);
    EXPECT_EQ(Grid.TotalMatchesForScore, 2);
}

// ProcessMatches returns the number of cells it handled and clears the marks itself, so the board
// reads 0000 afterwards. GeneralMatch is the trigger for the match sound.
TEST_F(MatchingTest, ARunOfThreeScoresOnePerPieceAndExplodes) {
    Level({"aaab"});
    Grid.CheckMatches();
    EXPECT_EQ(Grid.ProcessMatches(), 3);
    EXPECT_EQ(Grid.Tally.LevelScore, 3);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(At(x, 0)->IsExploding()) << x;
    EXPECT_FALSE(At(3, 0)->IsExploding());
    EXPECT_EQ(Grid.MatchesProcessed, 1);
    EXPECT_EQ(Marks(), std::vector<std::string>{"0000"});
    EXPECT_EQ(Grid.GeneralMatch, 1);
}

TEST_F(MatchingTest, NothingIsProcessedWithoutARun) {
    Level({"abab"});
    // An entry waiting in the list must be gone even when there is no run to process, or it would
    // still be there in a later pass.
    Grid.UnlockList.push_back(Grid.Cells(0, 0));
    Grid.CheckMatches();
    EXPECT_EQ(Grid.ProcessMatches(), 0);
    EXPECT_TRUE(Grid.UnlockList.empty());
    EXPECT_EQ(Grid.MatchesProcessed, 0);
}

// The shared cell raises the total to 3 + 3 = 6, which sets 4 points per piece, yet it is handled
// once: the L scores 5 * 4 = 20 and ccWdd 4 * 4 + 10 = 26.
TEST_F(MatchingTest, ASharedCellIsProcessedOnceButCountedInBothRuns) {
    struct Case {
        const char* fault;
        std::vector<std::string> board;
        int processed, score;
    };
    const Case cases[] = {
        // Six pieces in the pass score 4 each; the wildcard scores 10 as a special piece.
        {"a wildcard shared by two runs explodes twice or counts once", {"ccWdd"}, 5, 4 * 4 + 10},
        {"the corner of an L explodes twice or counts once", {"aaa", "abc", "acb"}, 5, 5 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Level(c.board);
        Grid.Tally = {};
        Grid.CheckMatches();
        EXPECT_EQ(Grid.TotalMatchesForScore, 6);
        EXPECT_EQ(Grid.ProcessMatches(), c.processed);
        EXPECT_EQ(Grid.Tally.LevelScore, c.score);
        Grid.GemList.ClearAll();
    }
}

// A row and a column of a's meet in the top left corner, so each switch takes away one arm of the
// marks.
TEST_F(MatchingTest, OnlyTheAskedDirectionsAreScanned) {
    Level({"aaa", "abc", "acb"});
    Grid.CheckMatches({.Columns = false});
    EXPECT_EQ(Marks(), (std::vector<std::string>{"111", "000", "000"}));
    Grid.ClearMatches();
    Grid.CheckMatches({.Rows = false});
    EXPECT_EQ(Marks(), (std::vector<std::string>{"100", "100", "100"}));
}

// A piece in a run of three is worth 1, and 10 on gunk, so the three cells give 30. TilesRemoved
// counts the layer of hard gunk like the plain ones.
TEST_F(MatchingTest, GunkUnderARunLosesALayerAndScoresTenfold) {
    Level({"aaa", "bcd"}, {"***", "..."});
    Grid.Cells(1, 0)->armour = 1;
    // Three layers of gunk and one of hard gunk make 4. The run takes one layer from each cell,
    // which leaves 1.
    Grid.IceTotal = 4;
    Grid.CheckMatches();
    Grid.ProcessMatches();
    EXPECT_EQ(Grid.Tally.LevelScore, 30);
    EXPECT_EQ(Grid.Cells(0, 0)->ice, 0);
    EXPECT_EQ(Grid.Cells(1, 0)->armour, 0);
    EXPECT_EQ(Grid.Cells(1, 0)->ice, 1) << "hard gunk goes first, one layer per pass";
    EXPECT_EQ(Grid.IceTotal, 1);
    EXPECT_EQ(Grid.Tally.TilesRemoved, 3);
    EXPECT_EQ(Grid.IceRemoved, 1);
    EXPECT_EQ(Grid.DoubleIceRemoved, 1);
}

// The locked cell counts as handled, so the result is 3, but the run is spent on its lock.
TEST_F(MatchingTest, ALockedCellLosesItsLockAndKeepsItsPieceAndGunk) {
    Level({"aaa"}, {".&."});
    Grid.CheckMatches();
    EXPECT_EQ(Grid.ProcessMatches(), 3);
    EXPECT_EQ(Grid.Cells(1, 0)->GemLocked, 0);
    EXPECT_EQ(Grid.Locked, 0);
    EXPECT_FALSE(At(1, 0)->IsExploding());
    EXPECT_EQ(At(1, 0)->Locked, 0);
    EXPECT_EQ(Grid.Cells(1, 0)->ice, 1);
    EXPECT_EQ(Grid.Tally.LevelScore, 1 + 10 + 1) << "the opened lock scores, tenfold on its gunk";
}

TEST_F(MatchingTest, ALockReachedTwiceInOneTickOpensOnce) {
    Level({"abc", "ddd"}, {"#..", "..."});
    // A second lock, not in the list, shows whether the count drops by one or by two.
    Grid.Cells(1, 0)->GemLocked = 1;
    Grid.Locked = 2;
    // Set by hand because no search runs here; with 3 in the pass an opened lock is worth 1 point.
    Grid.TotalMatchesForScore = 3;
    // The second entry must find the lock already gone. Otherwise Locked would fall to 0 while the
    // lock on (1, 0) is still shut.
    Grid.UnlockList = {Grid.Cells(0, 0), Grid.Cells(0, 0)};
    Grid.ProcessUnlocks();
    EXPECT_EQ(Grid.Locked, 1);
    EXPECT_EQ(Grid.Cells(1, 0)->GemLocked, 1);
    EXPECT_EQ(Grid.Tally.LevelScore, 1);
}

// These pieces stay on the board after a run: the first pass agitates them and takes the gunk
// beneath, and still returns 3.
TEST_F(MatchingTest, ARodovadiIsShakenOnceAndThenPassedOver) {
    Level({"BBB"}, {"***"});
    Grid.CheckMatches();
    EXPECT_EQ(Grid.ProcessMatches(), 3);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(At(x, 0)->GemType, gemtype::Rodovadi) << x;
        EXPECT_TRUE(At(x, 0)->IsAgitated()) << x;
        EXPECT_EQ(Grid.Cells(x, 0)->ice, 0) << x;
    }
    // A tick later the shaking runs: a new pass neither scores them nor removes gunk.
    for (int x = 0; x < 3; ++x) {
        At(x, 0)->VibrateCounter -= 1.0f;
        // Fresh gunk is laid so that a second removal would show.
        Grid.Cells(x, 0)->ice = 1;
    }
    Grid.Tally.LevelScore = 0;
    Grid.CheckMatches();
    EXPECT_EQ(Grid.TotalMatchesForScore, 0);
    EXPECT_EQ(Grid.ProcessMatches(), 0);
    EXPECT_EQ(Grid.Tally.LevelScore, 0);
    EXPECT_EQ(Grid.Cells(0, 0)->ice, 1);
}

TEST_F(MatchingTest, WildcardsAndPowerUpItemsScoreTen) {
    Level({"aaWb"});
    Grid.CheckMatches();
    Grid.ProcessMatches();
    EXPECT_EQ(Grid.Tally.LevelScore, 12);
    EXPECT_EQ(Grid.Tally.WildcardsUsed, 1);
}

// The goal makes each bug worth 10. On gunk the two tenfold scores are added, not multiplied: 10 +
// 10 = 20 for the first cell.
TEST_F(MatchingTest, BugsScoreTenfoldWithABugGoal) {
    Level({"VVV"}, {"*.."});
    Grid.BugsGoal = 1;
    Grid.CheckMatches();
    Grid.ProcessMatches();
    EXPECT_EQ(Grid.Tally.LevelScore, 20 + 10 + 10);
}

// For a run of four, uniforms holds the place of the bonus and then the draw against chance;
// ranges holds the draws that choose between wildcard, coin and grant.
struct BonusCase {
    const char* fault;
    std::string row;
    int possBonus1, chance, possBonus2, makeCoins, makeWildcards;
    std::vector<int> uniforms, ranges;
    int cell, type; // type 0: nothing made
};

// With chance 25, a draw of 25 makes the first bonus and 26 goes on to the coin and wildcard
// switches. With both switches on, 500 leads to coins and 501 to a wildcard; among coins, 49 gives
// a grant and 50 a coin. A run of five takes the second bonus instead and makes nothing if the
// level has none.
TEST_F(MatchingTest, LongRunsLeaveTheirBonusItems) {
    const std::vector<BonusCase> cases = {
        {"a level without a first bonus makes one anyway", "aaaab", 0, 100, 0, 1, 1, {2}, {}, 2, 0},
        {"the first bonus is not made within its chance", "aaaab", 29, 25, 0, 1, 1, {2, 25}, {}, 2, 29},
        {"a coin is not made from coins only", "aaaab", 29, 25, 0, 1, 0, {2, 26}, {50}, 2, gemtype::Coin},
        {"a rare grant is not made", "aaaab", 29, 25, 0, 1, 0, {2, 26}, {49}, 2, gemtype::MedicalGrant},
        {"a wildcard is not made from wildcards only",
         "aaaab",
         29,
         25,
         0,
         0,
         1,
         {1, 26},
         {},
         1,
         gemtype::Wildcard},
        {"both switches do not split the choice",
         "aaaab",
         29,
         25,
         0,
         1,
         1,
         {1, 26},
         {501},
         1,
         gemtype::Wildcard},
        {"both switches do not split the choice toward coins",
         "aaaab",
         29,
         25,
         0,
         1,
         1,
         {1, 26},
         {500, 60},
         1,
         gemtype::Coin},
        {"neither switch makes something", "aaaab", 29, 25, 0, 0, 0, {1, 26}, {}, 1, 0},
        {"the second bonus is not made for five", "aaaaab", 29, 25, 30, 1, 1, {}, {}, 2, 30},
        {"a run of five makes something without a second bonus", "aaaaab", 29, 100, 0, 1, 1, {}, {}, 2, 0},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Level({c.row});
        Grid.Tally = {};
        Grid.PossBonus1 = c.possBonus1;
        Grid.PossBonus1Chance = c.chance;
        Grid.PossBonus2 = c.possBonus2;
        Grid.MakeCoins = c.makeCoins;
        Grid.MakeWildCards = c.makeWildcards;
        rnd.ints.assign(c.uniforms.begin(), c.uniforms.end());
        rnd.ranges.assign(c.ranges.begin(), c.ranges.end());
        Grid.CheckMatches();
        Grid.ProcessMatches();
        const TGemPtr made = At(c.cell, 0);
        // With nothing made, the run's own piece is still in the cell and explodes with the
        // others.
        if (c.type == 0) {
            EXPECT_TRUE(made->IsExploding());
        } else {
            EXPECT_EQ(made->GemType, c.type);
            EXPECT_TRUE(Grid.GemList.Contains(made));
        }
        // Each row ends in a single b, so 5 letters hold a run of four and 6 letters a run of
        // five.
        const bool four = c.row.size() == 5;
        EXPECT_EQ(Grid.Tally.Match4s, four ? 1 : 0);
        EXPECT_EQ(Grid.Tally.Match5s, four ? 0 : 1);
        // Counts the level's own first bonus, not a coin, grant or wildcard made in its place.
        EXPECT_EQ(Grid.Tally.Match4Bonuses, c.type != 0 && c.type == c.possBonus1 ? 1 : 0);
        Grid.GemList.ClearAll();
        Grid.Bonus1Created = Grid.Bonus2Created = 0;
    }
}

TEST_F(MatchingTest, ScoreFollowsThePiecesInThePass) {
    Level({"abc"}, {".*."});
    // Points per piece by the number in the pass: 1 up to three, then n - 2, held at 8 from ten
    // on. With n = 6 that is 4.
    const int expected[] = {0, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
    for (int n = 0; n <= 12; ++n) {
        Grid.Tally.LevelScore = 0;
        EXPECT_EQ(ShowMatchScore(Grid, 0, 0, n, 0, 0, 0), n == 0 ? 0 : 1);
        EXPECT_EQ(Grid.Tally.LevelScore, expected[n]) << n;
    }
    struct Case {
        int x, n, special, popupY, bugGoal, score;
    };
    // Column 0 is plain and column 1 has gunk. A special piece is worth 10, and 10 * 10 = 100 on
    // gunk. With n = 10 the base is 8, so gunk and bug goal would add up to 80 + 80, but the score
    // is held at 100. The last two cases differ in the popup height alone: 77 loses the tenfold
    // for gunk, the centre of the cell's own row keeps it.
    const Case cases[] = {
        {0, 5, 1, 0, 0, 10}, {0, 5, 0, 0, 1, 30},
        {1, 3, 0, 0, 0, 10}, {1, 5, 1, 0, 0, 100},
        {1, 3, 0, 0, 1, 20}, {1, 10, 0, 0, 1, 100},
        {1, 3, 0, 77, 0, 1}, {1, 3, 0, Grid.GridRowToScreenY(0) + 24, 0, 10},
    };
    for (const Case& c : cases) {
        Grid.Tally.LevelScore = 0;
        ShowMatchScore(Grid, c.x, 0, c.n, c.special, c.popupY, c.bugGoal);
        EXPECT_EQ(Grid.Tally.LevelScore, c.score)
            << c.x << " " << c.n << " " << c.special << " " << c.bugGoal;
    }
}

// The preview flag goes to the cell and to its piece, and ClearShowMatches takes it back from
// both. The combo count stays at 0 because a preview is not a match made.
TEST_F(MatchingTest, TheMatchPreviewShowsRunsAndLeavesNoMarks) {
    Level({"aaab"});
    Grid.CalcShowMatches();
    EXPECT_EQ(Marks(), std::vector<std::string>{"0000"});
    EXPECT_EQ(Grid.Cells(0, 0)->ShowMatch, 1);
    EXPECT_EQ(At(2, 0)->ShowMatch, 1);
    EXPECT_EQ(Grid.Cells(3, 0)->ShowMatch, 0);
    EXPECT_EQ(Grid.ComboTotal, 0);
    Grid.ClearShowMatches();
    EXPECT_EQ(Grid.Cells(0, 0)->ShowMatch, 0);
    EXPECT_EQ(At(0, 0)->ShowMatch, 0);
}

} // namespace
