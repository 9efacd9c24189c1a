// The checks before a save or a test play, as a table of levels and what each is told;
// the bonus-1 estimate and the preview that it fills the board with.
#include "editor/EditorChecks.h"
#include "editor/EditorPreview.h"
#include "editor/LayoutWriter.h"
#include "editor/LevelFilesFixture.h"

namespace {

using editortest::LevelFilesFixture;
using Slots = std::array<int, 10>;

// Nine pieces of five kinds, no run among them.
const std::vector<std::string> kGood = {"abcab", "cdede", "?????"};
// The first four slots hold pieces 1 to 4 and 0 marks an empty slot, so only the chances at
// indexes 0 to 3 have a piece to go with.
const Slots kFour = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};

// One level and the verdict it must get. The slots and chances pair up by index, and the pieces
// are rows in the letters that Paint takes, a for piece 1. The test's name is made from the text
// in what, so two cases must still differ there once spaces and punctuation are dropped.
struct CheckCase {
    const char* what;
    std::vector<std::string> pieces;
    Slots slots;
    std::array<int, 10> chances;
    int bonus1, bonus2;
    TCheckOutcome outcome;
    std::string message;
};

// GoogleTest builds a new fixture object for each case, so nothing kept in its members carries
// over from one case to the next.
class EditorChecks : public LevelFilesFixture, public ::testing::WithParamInterface<CheckCase> {};

// Five filled slots add up to 100 and four to 80. Both get past the check of the total, which
// refuses only 0.
constexpr std::array<int, 10> kTwenties = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20};
constexpr auto kError = TCheckOutcome::Error;
constexpr auto kWarning = TCheckOutcome::Warning;
constexpr auto kPassed = TCheckOutcome::Passed;

// Several levels break more than one rule, and so pin the order of the checks. Slots 1, 1, 2, 3
// leave the fixed d and e out of the possible pieces, yet the error about four unique gems comes
// first. With no slot filled, neither that error nor the one about a total of 0 applies, and the
// warning about fixed gems is what remains. The level "ab" has two squares and no bonus, and is
// told of the bonus. A reordering of the checks shows up here as a wrong message.
const CheckCase kCases[] = {
    {"three distinct pieces",
     kGood,
     {1, 1, 2, 3},
     kTwenties,
     29,
     30,
     kError,
     "Error: You must have at least 4 unique Possible Gems (or None)."},
    {"four distinct pieces, one twice",
     {"abcab", "cdede", "?????"},
     {1, 1, 2, 3, 4},
     kTwenties,
     29,
     30,
     kWarning,
     "Warning: Fixed gems exist that are not in possible gems."},
    {"no possible piece at all, every chance 0",
     kGood,
     {},
     {},
     29,
     30,
     kWarning,
     "Warning: Fixed gems exist that are not in possible gems."},
    {"a passing level", kGood, {1, 2, 3, 4, 5}, kTwenties, 29, 30, kPassed, ""},
    {"three fixed gems in a row",
     {"aaacb", "cdede", "?????"},
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     30,
     kError,
     "Error: Some of the fixed gems make a match!"},
    {"three fixed gems in a column",
     {"abcab", "adede", "a????"},
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     30,
     kError,
     "Error: Some of the fixed gems make a match!"},
    {"a wildcard completes a run",
     {"aWacb", "cdede", "?????"},
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     30,
     kError,
     "Error: Some of the fixed gems make a match!"},
    {"random-piece markers in a row never match", kGood, {1, 2, 3, 4, 5}, kTwenties, 29, 30, kPassed, ""},
    {"every chance 0",
     kGood,
     {1, 2, 3, 4, 5},
     {},
     29,
     30,
     kError,
     "Error: The Gem Chance Total cannot be 0%"},
    {"a chance only in an empty slot",
     kGood,
     {1, 2, 3, 4, 5},
     {0, 0, 0, 0, 0, 50},
     29,
     30,
     kError,
     "Error: The Gem Chance Total cannot be 0%"},
    {"no bonuses and few pieces",
     {"ab"},
     {1, 2, 3, 4},
     kTwenties,
     0,
     0,
     kWarning,
     "Warning: You have not selected any Bonuses"},
    {"no bonus 1",
     kGood,
     {1, 2, 3, 4, 5},
     kTwenties,
     0,
     30,
     kWarning,
     "Warning: You have not selected a Bonus 1"},
    {"no bonus 2",
     kGood,
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     0,
     kWarning,
     "Warning: You have not selected a Bonus 2"},
    {"eight pieces",
     {"abcab", "cde.."},
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     30,
     kWarning,
     "Warning: Less than 9 squares are filled.  The level may hang."},
    {"nine pieces", {"abcab", "cdeoo", "?oooo"}, {1, 2, 3, 4, 5}, kTwenties, 29, 30, kPassed, ""},
    {"a fixed bug the level never deals",
     {"abcab", "cdeVe", "?????"},
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     30,
     kWarning,
     "Warning: Fixed gems exist that are not in possible gems."},
    {"a fixed bug the level deals",
     {"abcab", "cdeVe", "?????"},
     {1, 2, 3, 4, 5, gemtype::Vadoviraza},
     kTwenties,
     29,
     30,
     kPassed,
     ""},
    {"a fixed wildcard, medical item and bonus item",
     {"abcab", "cdWMS", "?????"},
     {1, 2, 3, 4, 5},
     kTwenties,
     29,
     30,
     kPassed,
     ""},
};

TEST_P(EditorChecks, GiveTheFirstErrorOrWarning) {
    const CheckCase& c = GetParam();
    Paint(c.pieces);
    level.PossGemsLocal = c.slots;
    Grid.GemChance = c.chances;
    Grid.PossBonus1 = c.bonus1;
    Grid.PossBonus2 = c.bonus2;
    // Read back from the board and not taken from c.pieces, so that both sides of the later
    // comparison have PiecesDrawn's form.
    const std::vector<std::string> painted = PiecesDrawn();
    const TLevelCheck check = CheckEditedLevel(Grid, level);
    EXPECT_EQ(check.Message, c.message);
    EXPECT_EQ(check.Outcome, c.outcome);
    // However it ends, the board is as painted: markers are markers, no run stays marked.
    EXPECT_EQ(PiecesDrawn(), painted);
    // The levels with a run matter most here, as they return early with an error after a run was
    // found.
    for (int i = 0; i < Grid.ActiveCellCount; ++i)
        EXPECT_EQ(Grid.ActiveCells[std::size_t(i)]->match, 0);
    // The case with 50 in the empty sixth slot needs this: its chance counts as nothing for the
    // total, but it must not be cleared from the grid.
    EXPECT_EQ(Grid.GemChance, c.chances) << "the slots keep their chances";
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants each name
// once, so the text is stripped: "every chance 0" becomes everychance0.
INSTANTIATE_TEST_SUITE_P(EditorLevels, EditorChecks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             std::string name;
                             // The cast is needed because isalnum is undefined for a negative char
                             // other than EOF.
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The values fit 100 - runs * 80 / 3000, rounded to the nearest whole number and held at 20 from
// 3000 runs on. One run gives 99.97 and so 100, where rounding down would give 99; 19 runs give
// 99.49 and so 99, where rounding up would give 100.
TEST(EditorBonus1Chance, FallsInAStraightLineFromNoRunsTo3000) {
    for (const auto& [runs, chance] : std::vector<std::pair<int, int>>{
             {0, 100}, {1, 100}, {19, 99}, {1500, 60}, {2999, 20}, {3000, 20}, {3001, 20}, {10000, 20}})
        EXPECT_EQ(Bonus1ChanceFromRuns(runs), chance) << runs << " runs";
}

using EditorBonus1Estimate = LevelFilesFixture;

// The estimate draws the painted pieces anew as well as the markers, otherwise "a?bc" could never
// become a run of four. That is why the pieces are compared again after each estimate.
TEST_F(EditorBonus1Estimate, CountsRowsOfExactlyFourAndLeavesThePiecesAsPainted) {
    level.PossGemsLocal = kFour;
    Grid.GemChance = {25, 25, 25, 25};
    // The random fake draws the first entry of the table every time: one kind everywhere.
    for (const auto& [rows, chance] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{"a?bc"}, 20},              // a run of four in every filling
             {{"a?b"}, 100},              // three cells: never four
             {{"a?bcd"}, 100},            // five in a row is no run of four
             {{"a", "?", "b", "c"}, 100}, // columns do not count
         }) {
        Paint(rows);
        const std::vector<std::string> painted = PiecesDrawn();
        CalcBonus1Chance(Grid, level);
        // The result is left in the grid. 20 is the lowest chance that Bonus1ChanceFromRuns gives,
        // and 100 means that next to no runs were counted.
        EXPECT_EQ(Grid.PossBonus1Chance, chance) << rows[0];
        EXPECT_EQ(PiecesDrawn(), painted);
    }
}

using EditorPreview = LevelFilesFixture;

// With every chance 0 the table of pieces is empty, so the deal has to draw without it. No ranges
// are queued, so the fake answers with the highest value each time, where a draw one past the end
// would show.
TEST_F(EditorPreview, EveryChanceZeroDealsPlainGemsFromInsideTheTable) {
    random.whenEmpty.range = testsupport::TTestRandom::TPick::Highest;
    Paint({"???", "a?W"});
    level.PossGemsLocal = kFour;
    Grid.GemChance = {};
    ConvertToPreview(Grid, level, false);
    EXPECT_EQ(Grid.GemChanceArraySize, 0);
    for (int i = 0; i < Grid.ActiveCellCount; ++i) {
        const TGem& gem = *Grid.ActiveCells[std::size_t(i)]->Gem;
        EXPECT_GE(gem.GemType, gemtype::FirstGem);
        EXPECT_LE(gem.GemType, gemtype::Wildcard);
        // Piece types count from 1 and picture frames from 0. A type changed without its frame
        // would draw the wrong piece.
        EXPECT_EQ(gem.ImageFrame, gem.GemType - 1);
    }
    // Only columns 0 and 2 are compared, since the marker between them now shows a drawn piece.
    EXPECT_EQ(PiecesDrawn()[1].substr(0, 1), "a") << "fixed pieces stay";
    EXPECT_EQ(PiecesDrawn()[1].substr(2), "W");
    ConvertFromPreview(Grid);
    EXPECT_EQ(PiecesDrawn(), (std::vector<std::string>{"???", "a?W"}));
}

// The table gets 30 entries of piece 3, then 70 of piece 7; slot 1 is empty and piece 5 has chance
// 0. The queued draws sit on the edges of the two parts: 0 and 29 give c, 30 and 99 give g.
TEST_F(EditorPreview, DealsFromTheFilledSlotsAndKeepsEachSlotsChance) {
    random.ranges = {0, 29, 30, 99};
    Paint({"????"});
    level.PossGemsLocal = {3, 0, 5, 7, 0, 0, 0, 0, 0, 0};
    Grid.GemChance = {30, 0, 0, 70};
    ConvertToPreview(Grid, level, false);
    EXPECT_EQ(Grid.GemChanceArraySize, 100) << "slot 2's chance is 0, slot 3's 70";
    EXPECT_EQ(PiecesDrawn(), (std::vector<std::string>{"ccgg"}));
    EXPECT_EQ(Grid.GemChance, (std::array<int, 10>{30, 0, 0, 70}));
    // The string leaves out empty slots but keeps a filled slot's 0: slot 1 is missing, while slot
    // 2 stands as the middle number.
    EXPECT_EQ(GetGemChancesString(level, Grid), "30,0,70");
    ConvertFromPreview(Grid);
    EXPECT_EQ(PiecesDrawn(), (std::vector<std::string>{"????"}));
}

} // namespace
